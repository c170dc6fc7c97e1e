#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# The real program on a German or French desktop (LANG=de_DE.UTF-8 or fr_FR.UTF-8): the
# launcher's tools and the settings dialog read, through the accessibility bus, in the
# desktop's language, and the settings dialog is titled in it.
# Usage: test_desktop_language.sh TARVIK de|fr
# shellcheck source=tests/desktop/desktop_lib.sh
. "$(dirname "$0")/../desktop/desktop_lib.sh"
language=$2
case $language in
de)
  locale=de_DE.UTF-8
  tools=("Einstellungen" "Knöpfe verwalten" "Alle Bereiche aufklappen" "Alle Bereiche zuklappen")
  title='^Tarvik-Einstellungen$'
  dialog_texts=("Knopffarbe" "Knopfhöhe" "Symbole auf den Knöpfen zeigen" "Abbrechen")
  ;;
fr)
  locale=fr_FR.UTF-8
  tools=("Paramètres" "Gérer les boutons" "Déplier tous les panneaux" "Replier tous les panneaux")
  title='^Paramètres de Tarvik$'
  dialog_texts=("Hauteur des boutons" "Afficher les icônes des boutons" "Annuler")
  ;;
*)
  echo "no such language: $language" >&2
  exit 2
  ;;
esac
DT_NAME=$DT_NAME-$language
dt_in_own_session_bus "$@"
dt_begin
dt_start_accessibility_bus
dt_write_ini

reads() { /usr/bin/python3 "$DT_HERE/atspi_text.py" "$DT_PID" "$1" >/dev/null; }

dt_start_tarvik "language-$language" LANG="$locale" LC_ALL= LC_MESSAGES= LANGUAGE=
dt_wait_window "$DT_PID" '^Tarvik$'
window=$DT_WIN
for text in "${tools[@]}"; do
  dt_poll 20 reads "$text" ||
    dt_fail "the launcher has no '$text': $(/usr/bin/python3 "$DT_HERE/atspi_text.py" "$DT_PID" "$text")"
done
# The English captions are gone.
! reads "Manage Buttons" || dt_fail "the launcher still reads 'Manage Buttons'"
echo "ok: the launcher's tools read in $language"

# The title panel's settings button.
dt_open_from "$window" 22 22 "$title"
for text in "${dialog_texts[@]}"; do
  dt_poll 20 reads "$text" ||
    dt_fail "the settings dialog has no '$text': $(/usr/bin/python3 "$DT_HERE/atspi_text.py" "$DT_PID" "$text")"
done
dt_shot settings
echo "ok: the settings dialog reads in $language"

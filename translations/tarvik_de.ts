<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="de_DE">
<context>
    <name>Platform</name>
    <message>
        <source>There is no such file, folder or program.</source>
        <translation>Diese Datei, dieser Ordner oder dieses Programm existiert nicht.</translation>
    </message>
    <message>
        <source>It could not be started: %1</source>
        <translation>Es konnte nicht gestartet werden: %1</translation>
    </message>
    <message>
        <source>No program is set up to open it.</source>
        <translation>Kein Programm ist zum Öffnen eingerichtet.</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>der Ordner %1 konnte nicht angelegt werden</translation>
    </message>
    <message>
        <source>Show Tarvik</source>
        <translation>Tarvik zeigen</translation>
    </message>
    <message>
        <source>the system offers no such entry</source>
        <translation>das System bietet keinen solchen Eintrag</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>Fehler %1</translation>
    </message>
    <message>
        <source>Error %1.</source>
        <translation>Fehler %1.</translation>
    </message>
    <message>
        <source>The system is out of memory or resources.</source>
        <translation>Dem System fehlt Speicher oder andere Mittel.</translation>
    </message>
    <message>
        <source>The file is in use by another program.</source>
        <translation>Die Datei wird von einem anderen Programm verwendet.</translation>
    </message>
    <message>
        <source>No program is associated with this type of file.</source>
        <translation>Diesem Dateityp ist kein Programm zugeordnet.</translation>
    </message>
    <message>
        <source>The program did not take the request to open it.</source>
        <translation>Das Programm hat die Anfrage zum Öffnen nicht angenommen.</translation>
    </message>
    <message>
        <source>A library needed to open it was not found.</source>
        <translation>Eine zum Öffnen nötige Bibliothek wurde nicht gefunden.</translation>
    </message>
</context>
<context>
    <name>tarvik::DroppedButton</name>
    <message>
        <source>a button&apos;s target cannot hold a comma, a line break, or square brackets around part of it</source>
        <translation>das Ziel eines Knopfs darf kein Komma, keinen Zeilenumbruch und keine eckigen Klammern um einen Teil davon enthalten</translation>
    </message>
    <message>
        <source>it starts nothing Tarvik can start as a button</source>
        <translation>es startet nichts, was Tarvik als Knopf starten kann</translation>
    </message>
    <message>
        <source>it holds no web address</source>
        <translation>es enthält keine Webadresse</translation>
    </message>
    <message>
        <source>it cannot be found</source>
        <translation>es ist nicht zu finden</translation>
    </message>
    <message>
        <source>it is not a file, a folder or a web address</source>
        <translation>es ist weder eine Datei noch ein Ordner noch eine Webadresse</translation>
    </message>
    <message>
        <source>The dropped item cannot become a button: %1.</source>
        <translation>Das abgelegte Element kann kein Knopf werden: %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot become a button: %2.</source>
        <translation>„%1“ kann kein Knopf werden: %2.</translation>
    </message>
</context>
<context>
    <name>tarvik::HotkeyEdit</name>
    <message>
        <source>Show Launcher Hotkey</source>
        <translation>Tastenkürzel zum Anzeigen</translation>
    </message>
</context>
<context>
    <name>tarvik::LauncherHotkey</name>
    <message>
        <source>The key combination %1 is in use by another program, so it cannot show Tarvik. You can choose another one in Tarvik Settings.</source>
        <translation>Die Tastenkombination %1 wird von einem anderen Programm verwendet und kann Tarvik daher nicht anzeigen. Sie können in den Tarvik-Einstellungen eine andere wählen.</translation>
    </message>
    <message>
        <source>The key combination %1 cannot be used to show Tarvik on this desktop. You can choose another one in Tarvik Settings.</source>
        <translation>Die Tastenkombination %1 kann auf diesem Desktop nicht zum Anzeigen von Tarvik verwendet werden. Sie können in den Tarvik-Einstellungen eine andere wählen.</translation>
    </message>
</context>
<context>
    <name>tarvik::ProgramStart</name>
    <message>
        <source>You already have Tarvik running.</source>
        <translation>Tarvik läuft bereits.</translation>
    </message>
</context>
<context>
    <name>tarvik::SaveButtonSet</name>
    <message>
        <source>(removed)</source>
        <translation>(entfernt)</translation>
    </message>
    <message>
        <source>Here: %1
Elsewhere: %2</source>
        <translation>Hier: %1
Anderswo: %2</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... und %1 weitere</translation>
    </message>
    <message>
        <source>Are you sure you wish to remove this button?</source>
        <translation>Möchten Sie diesen Knopf wirklich entfernen?</translation>
    </message>
    <message>
        <source>These buttons were also changed elsewhere (by Tarvik on another computer, or another window) since they were loaded:

%1
Keep your changes to them? No keeps the other changes. Everything else changed here and there is kept either way.</source>
        <translation>Diese Knöpfe wurden seit dem Laden auch anderswo geändert (von Tarvik auf einem anderen Computer oder in einem anderen Fenster):

%1
Ihre Änderungen an ihnen behalten? Nein behält die anderen Änderungen. Alles andere, was hier und dort geändert wurde, bleibt in jedem Fall erhalten.</translation>
    </message>
    <message>
        <source>Unable to create categories data file - please try again in a moment</source>
        <translation>Die Datei der Kategorien kann nicht erstellt werden - bitte versuchen Sie es gleich noch einmal</translation>
    </message>
    <message>
        <source>Unable to create user data file - please try again in a moment</source>
        <translation>Die Datei der Benutzerdaten kann nicht erstellt werden - bitte versuchen Sie es gleich noch einmal</translation>
    </message>
</context>
<context>
    <name>tarvik::TAddApplicationForm</name>
    <message>
        <source>Add Application</source>
        <translation>Programm hinzufügen</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Suchen:</translation>
    </message>
    <message>
        <source>Add Application...</source>
        <translation>Programm hinzufügen...</translation>
    </message>
    <message>
        <source>Add an installed application as a button</source>
        <translation>Ein installiertes Programm als Knopf hinzufügen</translation>
    </message>
</context>
<context>
    <name>tarvik::TAddEditButtonsForm</name>
    <message>
        <source>Button</source>
        <translation>Knopf</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Button Name</source>
        <translation>Name des Knopfs</translation>
    </message>
    <message>
        <source>What to Launch</source>
        <translation>Was starten</translation>
    </message>
    <message>
        <source>Note: if parameters are required please use sqare brackets to enclose them  e.g. app.exe [paramters] </source>
        <translation>Hinweis: Parameter bitte in eckige Klammern setzen, z. B. app.exe [Parameter]</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Button Icon</source>
        <translation>Symbol des Knopfs</translation>
    </message>
    <message>
        <source>No current icon found for button</source>
        <translation>Kein Symbol für den Knopf gefunden</translation>
    </message>
    <message>
        <source>APPLICATION</source>
        <translation>PROGRAMM</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>ORDNER</translation>
    </message>
    <message>
        <source>DOCUMENT</source>
        <translation>DOKUMENT</translation>
    </message>
    <message>
        <source>WEB PAGE</source>
        <translation>WEBSEITE</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>GERÄT</translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation>ANDERES</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Standard</translation>
    </message>
    <message>
        <source>Note:  This will only be used if no button image is located</source>
        <translation>Hinweis: Wird nur verwendet, wenn kein Bild für den Knopf gefunden wird</translation>
    </message>
    <message>
        <source>Get Icon</source>
        <translation>Symbol</translation>
    </message>
    <message>
        <source>Get Application Icon</source>
        <translation>Programmsymbol holen</translation>
    </message>
    <message>
        <source>Save Application Icon</source>
        <translation>Symbol speichern</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Select Application to Launch</source>
        <translation>Zu startendes Programm wählen</translation>
    </message>
    <message>
        <source>Unable to locate an icon for the specified location</source>
        <translation>Für den angegebenen Ort wurde kein Symbol gefunden</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Die Datei „%1“ kann nicht erstellt werden. %2</translation>
    </message>
</context>
<context>
    <name>tarvik::TAddEditCategoryForm</name>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Panel Colour</source>
        <translation>Farbe</translation>
    </message>
    <message>
        <source>Automatic Colour (Random)</source>
        <translation>Automatische Farbe (zufällig)</translation>
    </message>
    <message>
        <source>Panel expanded when opened</source>
        <translation>Beim Öffnen aufgeklappt</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>commas are not permitted</source>
        <translation>Kommas sind nicht erlaubt</translation>
    </message>
</context>
<context>
    <name>tarvik::TDataLocationSelectForm</name>
    <message>
        <source>Tarvik - Please Select Data Location</source>
        <translation>Tarvik - Bitte den Datenordner wählen</translation>
    </message>
    <message>
        <source>Tarvik keeps each user&apos;s buttons and settings in a folder of their own under this folder, which several users and computers may share.</source>
        <translation>Tarvik legt Knöpfe und Einstellungen jedes Benutzers in einem eigenen Ordner darin ab; mehrere Benutzer und Computer können ihn teilen.</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Suchen</translation>
    </message>
    <message>
        <source>Select Data Location</source>
        <translation>Datenordner wählen</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
    <message>
        <source>Folder does not exist</source>
        <translation>Der Ordner existiert nicht</translation>
    </message>
    <message>
        <source>Folder does not exist. Would you like to create it?</source>
        <translation>Der Ordner existiert nicht. Möchten Sie ihn erstellen?</translation>
    </message>
    <message>
        <source>Unable to create the folder %1</source>
        <translation>Der Ordner %1 kann nicht erstellt werden</translation>
    </message>
</context>
<context>
    <name>tarvik::TManageMyDataForm</name>
    <message>
        <source>Modify Category</source>
        <translation>Kategorie ändern</translation>
    </message>
    <message>
        <source>Add New Category</source>
        <translation>Neue Kategorie hinzufügen</translation>
    </message>
    <message>
        <source>Remove Category</source>
        <translation>Kategorie entfernen</translation>
    </message>
    <message>
        <source>Move Category Up One Level</source>
        <translation>Kategorie eine Stufe nach oben</translation>
    </message>
    <message>
        <source>Move Category Down One Level</source>
        <translation>Kategorie eine Stufe nach unten</translation>
    </message>
    <message>
        <source>Modify Button</source>
        <translation>Knopf ändern</translation>
    </message>
    <message>
        <source>Add New Button</source>
        <translation>Neuen Knopf hinzufügen</translation>
    </message>
    <message>
        <source>Remove Button</source>
        <translation>Knopf entfernen</translation>
    </message>
    <message>
        <source>Bottom of List</source>
        <translation>Ans Ende der Liste</translation>
    </message>
    <message>
        <source>Top of List</source>
        <translation>An den Anfang der Liste</translation>
    </message>
    <message>
        <source>Move Button Up</source>
        <translation>Knopf nach oben</translation>
    </message>
    <message>
        <source>Move Button Down</source>
        <translation>Knopf nach unten</translation>
    </message>
    <message>
        <source>Manage Buttons</source>
        <translation>Knöpfe verwalten</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Kategorien</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Knöpfe</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Kategorie</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Knopf</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Speichern</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Schließen</translation>
    </message>
    <message>
        <source>Are you sure you wish to remove this category and all the buttons linked to it?</source>
        <translation>Möchten Sie diese Kategorie und alle Knöpfe darin wirklich entfernen?</translation>
    </message>
    <message>
        <source>Would you like to save changes?</source>
        <translation>Möchten Sie die Änderungen speichern?</translation>
    </message>
</context>
<context>
    <name>tarvik::TTarvikMainForm</name>
    <message>
        <source>Start Tarvik when I log in</source>
        <translation>Tarvik bei der Anmeldung starten</translation>
    </message>
    <message>
        <source>Tarvik cannot start when you log in: %1 could not be written (%2).</source>
        <translation>Tarvik kann nicht bei der Anmeldung starten: %1 konnte nicht geschrieben werden (%2).</translation>
    </message>
    <message>
        <source>Tarvik will still start when you log in: %1 could not be removed (%2).</source>
        <translation>Tarvik startet weiterhin bei der Anmeldung: %1 konnte nicht entfernt werden (%2).</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Minimieren</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Wiederherstellen</translation>
    </message>
    <message>
        <source>The drop holds no file, folder or web address to add as a button.</source>
        <translation>Das Abgelegte enthält keine Datei, keinen Ordner und keine Webadresse, die als Knopf hinzugefügt werden könnte.</translation>
    </message>
    <message>
        <source>Unable to open &quot;%1&quot;.
%2</source>
        <translation>„%1“ kann nicht geöffnet werden.
%2</translation>
    </message>
    <message>
        <source>Unable to determine the user name</source>
        <translation>Der Benutzername kann nicht ermittelt werden</translation>
    </message>
    <message>
        <source>Unable to open Tarvik settings file</source>
        <translation>Die Einstellungsdatei von Tarvik kann nicht geöffnet werden</translation>
    </message>
    <message>
        <source>Modify Button...</source>
        <translation>Knopf ändern...</translation>
    </message>
    <message>
        <source>Remove Button...</source>
        <translation>Knopf entfernen...</translation>
    </message>
    <message>
        <source>Open Containing Folder</source>
        <translation>Enthaltenden Ordner öffnen</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Einstellungen</translation>
    </message>
    <message>
        <source>Manage Buttons</source>
        <translation>Knöpfe verwalten</translation>
    </message>
    <message>
        <source>Add Application...</source>
        <translation>Programm hinzufügen...</translation>
    </message>
    <message>
        <source>Minimize / Restore</source>
        <translation>Minimieren / Wiederherstellen</translation>
    </message>
    <message>
        <source>Quit Tarvik</source>
        <translation>Tarvik beenden</translation>
    </message>
    <message>
        <source>Expand All Panels</source>
        <translation>Alle Bereiche aufklappen</translation>
    </message>
    <message>
        <source>Collapse All Panels</source>
        <translation>Alle Bereiche zuklappen</translation>
    </message>
    <message>
        <source>Not current</source>
        <translation>Nicht aktuell</translation>
    </message>
    <message>
        <source>The data folder cannot be reached at the moment, so the buttons shown are the ones last loaded and cannot be changed. Tarvik reads the folder again by itself as soon as it answers.</source>
        <translation>Der Datenordner ist im Moment nicht erreichbar. Die angezeigten Knöpfe sind die zuletzt geladenen und können nicht geändert werden. Tarvik liest den Ordner von selbst neu ein, sobald er antwortet.</translation>
    </message>
</context>
<context>
    <name>tarvik::TsettingsForm</name>
    <message>
        <source>One click to every program</source>
        <translation>Ein Klick zu jedem Programm</translation>
    </message>
    <message>
        <source>Tarvik Settings</source>
        <translation>Tarvik-Einstellungen</translation>
    </message>
    <message>
        <source>Tarvik developers, 2025
GNU GPL v3 or later</source>
        <translation>Tarvik-Entwickler, 2025
GNU GPL v3 oder neuer</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Benutzer</translation>
    </message>
    <message>
        <source>Button Colour</source>
        <translation>Knopffarbe</translation>
    </message>
    <message>
        <source>Hover Colour</source>
        <translation>Zeigerfarbe</translation>
    </message>
    <message>
        <source>Button Height</source>
        <translation>Knopfhöhe</translation>
    </message>
    <message>
        <source>Button Width</source>
        <translation>Knopfbreite</translation>
    </message>
    <message>
        <source>Minimise Tarvik after button pressed</source>
        <translation>Tarvik nach einem Klick auf einen Knopf minimieren</translation>
    </message>
    <message>
        <source>Tarvik always stays on top of other forms</source>
        <translation>Tarvik bleibt immer über anderen Fenstern</translation>
    </message>
    <message>
        <source>Gradient Fill Panels</source>
        <translation>Bereiche mit Farbverlauf füllen</translation>
    </message>
    <message>
        <source>Panel label on side when panel is open</source>
        <translation>Bereichsname seitlich, wenn der Bereich offen ist</translation>
    </message>
    <message>
        <source>Show Button Icons</source>
        <translation>Symbole auf den Knöpfen zeigen</translation>
    </message>
    <message>
        <source>Desktop: %1</source>
        <translation>Desktop: %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Abbrechen</translation>
    </message>
</context>
<context>
    <name>tarvik::model</name>
    <message>
        <source>Another save of these files is in progress - please try again in a moment</source>
        <translation>Diese Dateien werden gerade anderswo gespeichert - bitte versuchen Sie es gleich noch einmal</translation>
    </message>
    <message>
        <source>No link to open (link name empty)</source>
        <translation>Nichts zu öffnen (kein Ziel angegeben)</translation>
    </message>
    <message>
        <source>Nothing to open (link name empty)</source>
        <translation>Nichts zu öffnen (kein Programm angegeben)</translation>
    </message>
    <message>
        <source>Unable to get user data</source>
        <translation>Die Benutzerdaten können nicht gelesen werden</translation>
    </message>
    <message>
        <source>No category selected</source>
        <translation>Keine Kategorie gewählt</translation>
    </message>
    <message>
        <source>No button name entered</source>
        <translation>Kein Name für den Knopf eingegeben</translation>
    </message>
    <message>
        <source>No application to launch selected</source>
        <translation>Kein zu startendes Programm gewählt</translation>
    </message>
    <message>
        <source>commas are not permitted</source>
        <translation>Kommas sind nicht erlaubt</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>%1 kann nicht geschrieben werden</translation>
    </message>
</context>
<context>
    <name>tarvik::widgets::CategoryButtons</name>
    <message>
        <source>1 button</source>
        <translation>1 Knopf</translation>
    </message>
    <message>
        <source>%1 buttons</source>
        <translation>%1 Knöpfe</translation>
    </message>
    <message>
        <source>Find &quot;%1&quot;: %2 found</source>
        <translation>Suche „%1“: %2 gefunden</translation>
    </message>
</context>
<context>
    <name>tarvik::widgets::ColorBox</name>
    <message>
        <source>Black</source>
        <translation>Schwarz</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Kastanienbraun</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Grün</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Oliv</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Marineblau</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violett</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Blaugrün</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Grau</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Silber</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rot</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Hellgrün</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Gelb</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Blau</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsie</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Weiß</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Geldgrün</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Himmelblau</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Creme</translation>
    </message>
    <message>
        <source>Med Gray</source>
        <translation>Mittelgrau</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Benutzerdefiniert...</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Keine</translation>
    </message>
</context>
</TS>

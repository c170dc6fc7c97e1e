<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="fr_FR">
<context>
    <name>Platform</name>
    <message>
        <source>There is no such file, folder or program.</source>
        <translation>Ce fichier, ce dossier ou ce programme n&apos;existe pas.</translation>
    </message>
    <message>
        <source>It could not be started: %1</source>
        <translation>Impossible de le démarrer : %1</translation>
    </message>
    <message>
        <source>No program is set up to open it.</source>
        <translation>Aucun programme n&apos;est configuré pour l&apos;ouvrir.</translation>
    </message>
    <message>
        <source>the folder %1 could not be made</source>
        <translation>le dossier %1 n&apos;a pas pu être créé</translation>
    </message>
    <message>
        <source>Show Tarvik</source>
        <translation>Afficher Tarvik</translation>
    </message>
    <message>
        <source>the system offers no such entry</source>
        <translation>le système n&apos;offre pas une telle entrée</translation>
    </message>
    <message>
        <source>error %1</source>
        <translation>erreur %1</translation>
    </message>
    <message>
        <source>Error %1.</source>
        <translation>Erreur %1.</translation>
    </message>
    <message>
        <source>The system is out of memory or resources.</source>
        <translation>Le système manque de mémoire ou de ressources.</translation>
    </message>
    <message>
        <source>The file is in use by another program.</source>
        <translation>Le fichier est utilisé par un autre programme.</translation>
    </message>
    <message>
        <source>No program is associated with this type of file.</source>
        <translation>Aucun programme n&apos;est associé à ce type de fichier.</translation>
    </message>
    <message>
        <source>The program did not take the request to open it.</source>
        <translation>Le programme n&apos;a pas accepté la demande d&apos;ouverture.</translation>
    </message>
    <message>
        <source>A library needed to open it was not found.</source>
        <translation>Une bibliothèque nécessaire à l&apos;ouverture est introuvable.</translation>
    </message>
</context>
<context>
    <name>tarvik::DroppedButton</name>
    <message>
        <source>a button&apos;s target cannot hold a comma, a line break, or square brackets around part of it</source>
        <translation>la cible d&apos;un bouton ne peut contenir ni virgule, ni saut de ligne, ni crochets autour d&apos;une partie</translation>
    </message>
    <message>
        <source>it starts nothing Tarvik can start as a button</source>
        <translation>il ne lance rien que Tarvik puisse lancer comme bouton</translation>
    </message>
    <message>
        <source>it holds no web address</source>
        <translation>il ne contient aucune adresse web</translation>
    </message>
    <message>
        <source>it cannot be found</source>
        <translation>il est introuvable</translation>
    </message>
    <message>
        <source>it is not a file, a folder or a web address</source>
        <translation>ce n&apos;est ni un fichier, ni un dossier, ni une adresse web</translation>
    </message>
    <message>
        <source>The dropped item cannot become a button: %1.</source>
        <translation>L&apos;élément déposé ne peut pas devenir un bouton : %1.</translation>
    </message>
    <message>
        <source>&quot;%1&quot; cannot become a button: %2.</source>
        <translation>« %1 » ne peut pas devenir un bouton : %2.</translation>
    </message>
</context>
<context>
    <name>tarvik::HotkeyEdit</name>
    <message>
        <source>Show Launcher Hotkey</source>
        <translation>Raccourci d&apos;affichage</translation>
    </message>
</context>
<context>
    <name>tarvik::LauncherHotkey</name>
    <message>
        <source>The key combination %1 is in use by another program, so it cannot show Tarvik. You can choose another one in Tarvik Settings.</source>
        <translation>La combinaison de touches %1 est utilisée par un autre programme et ne peut donc pas afficher Tarvik. Vous pouvez en choisir une autre dans les paramètres de Tarvik.</translation>
    </message>
    <message>
        <source>The key combination %1 cannot be used to show Tarvik on this desktop. You can choose another one in Tarvik Settings.</source>
        <translation>La combinaison de touches %1 ne peut pas afficher Tarvik sur ce bureau. Vous pouvez en choisir une autre dans les paramètres de Tarvik.</translation>
    </message>
</context>
<context>
    <name>tarvik::ProgramStart</name>
    <message>
        <source>You already have Tarvik running.</source>
        <translation>Tarvik est déjà en cours d&apos;exécution.</translation>
    </message>
</context>
<context>
    <name>tarvik::SaveButtonSet</name>
    <message>
        <source>(removed)</source>
        <translation>(supprimé)</translation>
    </message>
    <message>
        <source>Here: %1
Elsewhere: %2</source>
        <translation>Ici : %1
Ailleurs : %2</translation>
    </message>
    <message>
        <source>... and %1 more</source>
        <translation>... et %1 de plus</translation>
    </message>
    <message>
        <source>Are you sure you wish to remove this button?</source>
        <translation>Voulez-vous vraiment supprimer ce bouton ?</translation>
    </message>
    <message>
        <source>These buttons were also changed elsewhere (by Tarvik on another computer, or another window) since they were loaded:

%1
Keep your changes to them? No keeps the other changes. Everything else changed here and there is kept either way.</source>
        <translation>Ces boutons ont aussi été modifiés ailleurs (par Tarvik sur un autre ordinateur, ou dans une autre fenêtre) depuis leur chargement :

%1
Conserver vos modifications ? Non conserve les autres modifications. Tout le reste modifié ici et ailleurs est conservé dans tous les cas.</translation>
    </message>
    <message>
        <source>Unable to create categories data file - please try again in a moment</source>
        <translation>Impossible de créer le fichier des catégories - veuillez réessayer dans un instant</translation>
    </message>
    <message>
        <source>Unable to create user data file - please try again in a moment</source>
        <translation>Impossible de créer le fichier des données utilisateur - veuillez réessayer dans un instant</translation>
    </message>
</context>
<context>
    <name>tarvik::TAddApplicationForm</name>
    <message>
        <source>Add Application</source>
        <translation>Ajouter une application</translation>
    </message>
    <message>
        <source>&amp;Find:</source>
        <translation>&amp;Rechercher :</translation>
    </message>
    <message>
        <source>Add Application...</source>
        <translation>Ajouter une application...</translation>
    </message>
    <message>
        <source>Add an installed application as a button</source>
        <translation>Ajouter une application installée comme bouton</translation>
    </message>
</context>
<context>
    <name>tarvik::TAddEditButtonsForm</name>
    <message>
        <source>Button</source>
        <translation>Bouton</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Button Name</source>
        <translation>Nom du bouton</translation>
    </message>
    <message>
        <source>What to Launch</source>
        <translation>À lancer</translation>
    </message>
    <message>
        <source>Note: if parameters are required please use sqare brackets to enclose them  e.g. app.exe [paramters] </source>
        <translation>Remarque : mettez les paramètres entre crochets, p. ex. app.exe [paramètres]</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Button Icon</source>
        <translation>Icône du bouton</translation>
    </message>
    <message>
        <source>No current icon found for button</source>
        <translation>Aucune icône trouvée pour le bouton</translation>
    </message>
    <message>
        <source>APPLICATION</source>
        <translation>APPLICATION</translation>
    </message>
    <message>
        <source>FOLDER</source>
        <translation>DOSSIER</translation>
    </message>
    <message>
        <source>DOCUMENT</source>
        <translation>DOCUMENT</translation>
    </message>
    <message>
        <source>WEB PAGE</source>
        <translation>PAGE WEB</translation>
    </message>
    <message>
        <source>DEVICE</source>
        <translation>PÉRIPHÉRIQUE</translation>
    </message>
    <message>
        <source>OTHER</source>
        <translation>AUTRE</translation>
    </message>
    <message>
        <source>Default</source>
        <translation>Par défaut</translation>
    </message>
    <message>
        <source>Note:  This will only be used if no button image is located</source>
        <translation>Remarque : utilisé seulement si aucune image de bouton n&apos;est trouvée</translation>
    </message>
    <message>
        <source>Get Icon</source>
        <translation>Icône</translation>
    </message>
    <message>
        <source>Get Application Icon</source>
        <translation>Icône du programme</translation>
    </message>
    <message>
        <source>Save Application Icon</source>
        <translation>Enregistrer l&apos;icône</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Select Application to Launch</source>
        <translation>Choisir l&apos;application à lancer</translation>
    </message>
    <message>
        <source>Unable to locate an icon for the specified location</source>
        <translation>Aucune icône trouvée pour l&apos;emplacement indiqué</translation>
    </message>
    <message>
        <source>Cannot create file &quot;%1&quot;. %2</source>
        <translation>Impossible de créer le fichier « %1 ». %2</translation>
    </message>
</context>
<context>
    <name>tarvik::TAddEditCategoryForm</name>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Panel Colour</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Automatic Colour (Random)</source>
        <translation>Couleur automatique (aléatoire)</translation>
    </message>
    <message>
        <source>Panel expanded when opened</source>
        <translation>Panneau déplié à l&apos;ouverture</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>commas are not permitted</source>
        <translation>les virgules ne sont pas autorisées</translation>
    </message>
</context>
<context>
    <name>tarvik::TDataLocationSelectForm</name>
    <message>
        <source>Tarvik - Please Select Data Location</source>
        <translation>Tarvik - Veuillez choisir l&apos;emplacement des données</translation>
    </message>
    <message>
        <source>Tarvik keeps each user&apos;s buttons and settings in a folder of their own under this folder, which several users and computers may share.</source>
        <translation>Tarvik range les boutons et paramètres de chaque utilisateur dans un dossier à lui sous ce dossier, partageable entre utilisateurs et ordinateurs.</translation>
    </message>
    <message>
        <source>Browse</source>
        <translation>Choisir</translation>
    </message>
    <message>
        <source>Select Data Location</source>
        <translation>Choisir l&apos;emplacement des données</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
    <message>
        <source>Folder does not exist</source>
        <translation>Le dossier n&apos;existe pas</translation>
    </message>
    <message>
        <source>Folder does not exist. Would you like to create it?</source>
        <translation>Le dossier n&apos;existe pas. Voulez-vous le créer ?</translation>
    </message>
    <message>
        <source>Unable to create the folder %1</source>
        <translation>Impossible de créer le dossier %1</translation>
    </message>
</context>
<context>
    <name>tarvik::TManageMyDataForm</name>
    <message>
        <source>Modify Category</source>
        <translation>Modifier la catégorie</translation>
    </message>
    <message>
        <source>Add New Category</source>
        <translation>Ajouter une catégorie</translation>
    </message>
    <message>
        <source>Remove Category</source>
        <translation>Supprimer la catégorie</translation>
    </message>
    <message>
        <source>Move Category Up One Level</source>
        <translation>Monter la catégorie d&apos;un niveau</translation>
    </message>
    <message>
        <source>Move Category Down One Level</source>
        <translation>Descendre la catégorie d&apos;un niveau</translation>
    </message>
    <message>
        <source>Modify Button</source>
        <translation>Modifier le bouton</translation>
    </message>
    <message>
        <source>Add New Button</source>
        <translation>Ajouter un bouton</translation>
    </message>
    <message>
        <source>Remove Button</source>
        <translation>Supprimer le bouton</translation>
    </message>
    <message>
        <source>Bottom of List</source>
        <translation>En bas de la liste</translation>
    </message>
    <message>
        <source>Top of List</source>
        <translation>En haut de la liste</translation>
    </message>
    <message>
        <source>Move Button Up</source>
        <translation>Monter le bouton</translation>
    </message>
    <message>
        <source>Move Button Down</source>
        <translation>Descendre le bouton</translation>
    </message>
    <message>
        <source>Manage Buttons</source>
        <translation>Gérer les boutons</translation>
    </message>
    <message>
        <source>Categories</source>
        <translation>Catégories</translation>
    </message>
    <message>
        <source>Buttons</source>
        <translation>Boutons</translation>
    </message>
    <message>
        <source>Category</source>
        <translation>Catégorie</translation>
    </message>
    <message>
        <source>Button</source>
        <translation>Bouton</translation>
    </message>
    <message>
        <source>Launch</source>
        <translation>Cible</translation>
    </message>
    <message>
        <source>Save</source>
        <translation>Enregistrer</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Fermer</translation>
    </message>
    <message>
        <source>Are you sure you wish to remove this category and all the buttons linked to it?</source>
        <translation>Voulez-vous vraiment supprimer cette catégorie et tous ses boutons ?</translation>
    </message>
    <message>
        <source>Would you like to save changes?</source>
        <translation>Voulez-vous enregistrer les modifications ?</translation>
    </message>
</context>
<context>
    <name>tarvik::TTarvikMainForm</name>
    <message>
        <source>Start Tarvik when I log in</source>
        <translation>Démarrer Tarvik à l&apos;ouverture de session</translation>
    </message>
    <message>
        <source>Tarvik cannot start when you log in: %1 could not be written (%2).</source>
        <translation>Tarvik ne peut pas démarrer à l&apos;ouverture de session : %1 n&apos;a pas pu être écrit (%2).</translation>
    </message>
    <message>
        <source>Tarvik will still start when you log in: %1 could not be removed (%2).</source>
        <translation>Tarvik démarrera toujours à l&apos;ouverture de session : %1 n&apos;a pas pu être supprimé (%2).</translation>
    </message>
    <message>
        <source>Minimise</source>
        <translation>Réduire</translation>
    </message>
    <message>
        <source>Restore</source>
        <translation>Restaurer</translation>
    </message>
    <message>
        <source>The drop holds no file, folder or web address to add as a button.</source>
        <translation>L&apos;élément déposé ne contient aucun fichier, dossier ou adresse web à ajouter comme bouton.</translation>
    </message>
    <message>
        <source>Unable to open &quot;%1&quot;.
%2</source>
        <translation>Impossible d&apos;ouvrir « %1 ».
%2</translation>
    </message>
    <message>
        <source>Unable to determine the user name</source>
        <translation>Impossible de déterminer le nom d&apos;utilisateur</translation>
    </message>
    <message>
        <source>Unable to open Tarvik settings file</source>
        <translation>Impossible d&apos;ouvrir le fichier de paramètres de Tarvik</translation>
    </message>
    <message>
        <source>Modify Button...</source>
        <translation>Modifier le bouton...</translation>
    </message>
    <message>
        <source>Remove Button...</source>
        <translation>Supprimer le bouton...</translation>
    </message>
    <message>
        <source>Open Containing Folder</source>
        <translation>Ouvrir le dossier parent</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation>Paramètres</translation>
    </message>
    <message>
        <source>Manage Buttons</source>
        <translation>Gérer les boutons</translation>
    </message>
    <message>
        <source>Add Application...</source>
        <translation>Ajouter une application...</translation>
    </message>
    <message>
        <source>Minimize / Restore</source>
        <translation>Réduire / Restaurer</translation>
    </message>
    <message>
        <source>Quit Tarvik</source>
        <translation>Quitter Tarvik</translation>
    </message>
    <message>
        <source>Expand All Panels</source>
        <translation>Déplier tous les panneaux</translation>
    </message>
    <message>
        <source>Collapse All Panels</source>
        <translation>Replier tous les panneaux</translation>
    </message>
    <message>
        <source>Not current</source>
        <translation>Pas à jour</translation>
    </message>
    <message>
        <source>The data folder cannot be reached at the moment, so the buttons shown are the ones last loaded and cannot be changed. Tarvik reads the folder again by itself as soon as it answers.</source>
        <translation>Le dossier des données est injoignable pour le moment : les boutons affichés sont les derniers chargés et ne peuvent pas être modifiés. Tarvik relit le dossier de lui-même dès qu&apos;il répond.</translation>
    </message>
</context>
<context>
    <name>tarvik::TsettingsForm</name>
    <message>
        <source>One click to every program</source>
        <translation>Un clic vers chaque programme</translation>
    </message>
    <message>
        <source>Tarvik Settings</source>
        <translation>Paramètres de Tarvik</translation>
    </message>
    <message>
        <source>Tarvik developers, 2025
GNU GPL v3 or later</source>
        <translation>Équipe Tarvik, 2025
GNU GPL v3 ou ultérieure</translation>
    </message>
    <message>
        <source>User Name</source>
        <translation>Utilisateur</translation>
    </message>
    <message>
        <source>Button Colour</source>
        <translation>Couleur</translation>
    </message>
    <message>
        <source>Hover Colour</source>
        <translation>Survol</translation>
    </message>
    <message>
        <source>Button Height</source>
        <translation>Hauteur des boutons</translation>
    </message>
    <message>
        <source>Button Width</source>
        <translation>Largeur des boutons</translation>
    </message>
    <message>
        <source>Minimise Tarvik after button pressed</source>
        <translation>Réduire Tarvik après un clic sur un bouton</translation>
    </message>
    <message>
        <source>Tarvik always stays on top of other forms</source>
        <translation>Tarvik reste toujours au-dessus des autres fenêtres</translation>
    </message>
    <message>
        <source>Gradient Fill Panels</source>
        <translation>Panneaux en dégradé</translation>
    </message>
    <message>
        <source>Panel label on side when panel is open</source>
        <translation>Nom du panneau sur le côté quand il est ouvert</translation>
    </message>
    <message>
        <source>Show Button Icons</source>
        <translation>Afficher les icônes des boutons</translation>
    </message>
    <message>
        <source>Desktop: %1</source>
        <translation>Bureau : %1</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancel</source>
        <translation>Annuler</translation>
    </message>
</context>
<context>
    <name>tarvik::model</name>
    <message>
        <source>Another save of these files is in progress - please try again in a moment</source>
        <translation>Ces fichiers sont en cours d&apos;enregistrement ailleurs - veuillez réessayer dans un instant</translation>
    </message>
    <message>
        <source>No link to open (link name empty)</source>
        <translation>Rien à ouvrir (aucune cible indiquée)</translation>
    </message>
    <message>
        <source>Nothing to open (link name empty)</source>
        <translation>Rien à ouvrir (aucun programme indiqué)</translation>
    </message>
    <message>
        <source>Unable to get user data</source>
        <translation>Impossible de lire les données utilisateur</translation>
    </message>
    <message>
        <source>No category selected</source>
        <translation>Aucune catégorie choisie</translation>
    </message>
    <message>
        <source>No button name entered</source>
        <translation>Aucun nom de bouton saisi</translation>
    </message>
    <message>
        <source>No application to launch selected</source>
        <translation>Aucune application à lancer choisie</translation>
    </message>
    <message>
        <source>commas are not permitted</source>
        <translation>les virgules ne sont pas autorisées</translation>
    </message>
    <message>
        <source>Unable to write to %1</source>
        <translation>Impossible d&apos;écrire dans %1</translation>
    </message>
</context>
<context>
    <name>tarvik::widgets::CategoryButtons</name>
    <message>
        <source>1 button</source>
        <translation>1 bouton</translation>
    </message>
    <message>
        <source>%1 buttons</source>
        <translation>%1 boutons</translation>
    </message>
    <message>
        <source>Find &quot;%1&quot;: %2 found</source>
        <translation>Recherche « %1 » : %2 trouvé(s)</translation>
    </message>
</context>
<context>
    <name>tarvik::widgets::ColorBox</name>
    <message>
        <source>Black</source>
        <translation>Noir</translation>
    </message>
    <message>
        <source>Maroon</source>
        <translation>Marron</translation>
    </message>
    <message>
        <source>Green</source>
        <translation>Vert</translation>
    </message>
    <message>
        <source>Olive</source>
        <translation>Olive</translation>
    </message>
    <message>
        <source>Navy</source>
        <translation>Bleu marine</translation>
    </message>
    <message>
        <source>Purple</source>
        <translation>Violet</translation>
    </message>
    <message>
        <source>Teal</source>
        <translation>Sarcelle</translation>
    </message>
    <message>
        <source>Gray</source>
        <translation>Gris</translation>
    </message>
    <message>
        <source>Silver</source>
        <translation>Argent</translation>
    </message>
    <message>
        <source>Red</source>
        <translation>Rouge</translation>
    </message>
    <message>
        <source>Lime</source>
        <translation>Citron vert</translation>
    </message>
    <message>
        <source>Yellow</source>
        <translation>Jaune</translation>
    </message>
    <message>
        <source>Blue</source>
        <translation>Bleu</translation>
    </message>
    <message>
        <source>Fuchsia</source>
        <translation>Fuchsia</translation>
    </message>
    <message>
        <source>Aqua</source>
        <translation>Cyan</translation>
    </message>
    <message>
        <source>White</source>
        <translation>Blanc</translation>
    </message>
    <message>
        <source>Money Green</source>
        <translation>Vert billet</translation>
    </message>
    <message>
        <source>Sky Blue</source>
        <translation>Bleu ciel</translation>
    </message>
    <message>
        <source>Cream</source>
        <translation>Crème</translation>
    </message>
    <message>
        <source>Med Gray</source>
        <translation>Gris moyen</translation>
    </message>
    <message>
        <source>Custom...</source>
        <translation>Personnalisée...</translation>
    </message>
    <message>
        <source>None</source>
        <translation>Aucune</translation>
    </message>
</context>
</TS>

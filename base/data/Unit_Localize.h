#pragma once

// Interface texts per language. A form's captions, hints, visibility, list items and grid column titles
// come from the catalogue tables for the session's language (UiLanguageNo); with the built-in language
// (0) nothing is read and forms stay as built. A component without a text for the language keeps its
// built-in one. The texts of a form are read once per language and kept until the catalogue changes: every
// change of its tables raises a stamp on the server (Main.Tbl_TextCatalogueStamp), which each translation
// reads first, so an edited text shows in the forms opened afterwards, on every computer.

#include <QString>

class QWidget;

// Translates form, found in the catalogue by formName (empty: the form's object name). Catalogue rows that
// name no component of the form are passed over.
void pLocalizeForm(QWidget *form, const QString &formName = {});
// Translates the captions of a module's menu frame.
void pLocalizeFrame(QWidget *frame);
// The fixed phrase or message rowId in the session's language; empty before a language is chosen or when
// there is none.
QString fMessageText(int rowId);
// Forgets the texts read so far.
void pClearLocalizeCache();

#pragma once

// The system's file dialogs: Persian title, labels and filter names (the patterns stay out of sight).
// Under the scripted responder no dialog is shown: the answer is the path (empty: cancelled), and the
// record holds the kind "OpenDialog" or "SaveDialog", the title as caption, the proposed path as text and
// the filter as detail. The font dialog likewise: the kind "FontDialog", the current font (QFont::toString)
// as text, the answer a font in that form (empty: cancelled).

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;

namespace FileFilter {
// "name (*.a *.b)": a filter entry whose patterns the dialog keeps to itself.
QString fEntry(const QString &name, const QString &patterns);
QString fWorkbook(); // Excel workbooks
QString fPicture();  // PNG pictures
QString fAllFiles();
} // namespace FileFilter

// An existing file to open; empty when cancelled.
QString fOpenFileDialog(QWidget *parent, const QString &title, const QString &filter,
                        const QString &proposed = {});
// Existing files to open, one or more; empty when cancelled. The scripted answer names them one a line.
QStringList fOpenFilesDialog(QWidget *parent, const QString &title, const QString &filter);
// A file to write; empty when cancelled. suffix (without the dot) is added when the name has none.
QString fSaveFileDialog(QWidget *parent, const QString &title, const QString &filter,
                        const QString &proposed = {}, const QString &suffix = {});
// A font chosen from the current one; nothing when cancelled.
std::optional<QFont> fChooseFont(QWidget *parent, const QFont &current);

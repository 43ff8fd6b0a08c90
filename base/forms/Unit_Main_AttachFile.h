#pragma once

// The attached files of one record (up to ten pictures, PDF documents and workbooks), kept as bytes in the
// attachment tables of the attachments-and-log database. Every add, replace and delete is written at once.

#include <QDialog>
#include <QString>
#include <QUrl>
#include <array>
#include <functional>

class QAction;
class QGridLayout;
class QLabel;
class QToolButton;

namespace Attachment {
inline constexpr int MaxFiles = 10;
inline constexpr qint64 MaxFileSize = 6097150;
// Whether an extension (without the point, in any letter case) may be attached and opened.
bool fAllowedSuffix(const QString &suffix);
// Whether a file name (without its extension) and extension may be stored and opened: the one check of
// both, so that nothing is stored that could not be opened again.
bool fValidName(const QString &fileName, const QString &suffix);
// Where a stored file is written before it is opened: its name reduced to a base name inside the private
// temporary folder; empty when the stored name or extension cannot be used.
QString fTempFilePath(const QString &fileName, const QString &suffix);
// Opens a written file with the program registered for it; tests replace it so that nothing is opened.
using FileOpener = std::function<bool(const QUrl &file)>;
void pSetFileOpener(FileOpener opener);
// Opens a written file with that program.
bool fOpenFile(const QString &path);
} // namespace Attachment

class TForm_Main_AttachFile : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Main_AttachFile(QWidget *parent = nullptr);

    // The caller may clear it before pManagerForm: then files can only be opened.
    bool vAccessEdit = true;
    QAction *AclAttach;
    QAction *AclExit;

    // The record whose key vRecNo is stored in vField of vSchema.vTable (tag: its owner kind, or the group
    // voucher's company, in the tables that keep a Tag; 0 for none).
    void pManagerForm(const QString &vSchema, const QString &vTable, const QString &vField, int vRecNo,
                      int tag = 0);
    // The first free line from 1 to 10, 11 when all are taken.
    int fLineNo() const;
    // The attachment shown on a line (1..10), 0 when the line is free.
    int fLineRecNo(int line) const { return vLines[line - 1].recNo; }

    // Stores the file on the line: a new attachment on a free line, a replacement on a taken one.
    bool pStoreFile(int line, const QString &path);
    void pOpenFile(int line);
    void pDeleteFile(int line);
    void AclAttachExecute();

private:
    struct Line
    {
        int recNo = 0;
        QLabel *suffix = nullptr;
        QToolButton *name = nullptr;
        QToolButton *edit = nullptr;
        QToolButton *remove = nullptr;
    };
    void pShowLine(int line, const QString &suffix, const QString &fileName);
    void pClearLine(int line);
    void pLog(const QString &action);
    QString fChooseFile();

    QString vTableName; // quoted schema.table
    QString vFieldName; // quoted
    QString vSchemaName;
    QString vKeyTable; // the table as the caller named it, for the key counter
    int vRefRecNo = 0;
    int vTag = 0;
    std::array<Line, Attachment::MaxFiles> vLines;
    QGridLayout *vGrid;
};

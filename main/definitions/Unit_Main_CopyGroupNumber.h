#pragma once

// Copies the numbering bases of an earlier fiscal year, with their kinds, into the current one, all or
// nothing; refused while the current year has a base.

#include <QDialog>

class QAction;
class QComboBox;
class TMyEdit;

class TForm_Main_CopyGroupNumber : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Main_CopyGroupNumber(QWidget *parent = nullptr);

    // The company's fiscal years but the current one (text the year's name, data its start date).
    QComboBox *ComboBox_SourceYear;
    TMyEdit *MyEdit_TargetYear;
    QAction *AclCopy;
    QAction *AclExit;

    void AclCopyExecute();

private:
    // The copy in one transaction; true when it was committed. Throws SqlError or ActionAborted.
    bool fCopy(const QString &sourceYear);
};

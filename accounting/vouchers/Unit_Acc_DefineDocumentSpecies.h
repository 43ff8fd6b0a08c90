#pragma once

// The company's voucher species. The system's species (100 and up, seeded by the database) may be renamed
// but never deleted; users add their own, numbered from 1, and from 1000 once 99 is taken. A species a
// voucher of any year carries is not deleted.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class TMyDBGrid;
class TMyEdit;

class TForm_Acc_DefineDocumentSpecies : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineDocumentSpecies(QWidget *parent = nullptr);
    ~TForm_Acc_DefineDocumentSpecies() override;

    TMyEdit *MyEdit_NameDocumentSpecies;
    TMyEdit *MyEdit_NameDocumentSpeciesLatin;
    TMyDBGrid *MyDBGrid_ListDocumentSpecies;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;

    int vRecNo = 0;

    void AclDeleteExecute() override;
    void AclPrintingExecute() override;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;
    void pDelete() override;
    void pDone(Verb verb) override;
    QVariantList fSavedKey() const override;
    void pReadList() override;
    void showEvent(QShowEvent *event) override;

private:
    // Whether another species of the company has the same name in column (trailing blanks ignored).
    bool fRepeatName(const QString &column, const QString &name) const;
    QString fReportName() const;
    QString vDeletedName;
};

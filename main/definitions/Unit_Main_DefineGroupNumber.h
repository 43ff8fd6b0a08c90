#pragma once

// Numbering groups: one per company and system, the entry to the numbering bases of every fiscal year
// (TForm_Main_BaseNumber, opened for the current group) and to their copy into the current fiscal year
// (TForm_Main_CopyGroupNumber). A group with bases is neither changed nor deleted.

#include "forms/FormBase.h"

class DataSet;
class QAction;
class TMyDBGrid;
class TMyEdit;

class TForm_Main_DefineGroupNumber : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Main_DefineGroupNumber(QWidget *parent = nullptr);
    ~TForm_Main_DefineGroupNumber() override;

    // The company's groups with their system's name and kind range.
    DataSet *ADO_GroupNumber;
    // The systems the name may take: those without a group of the company, besides the one edited.
    DataSet *ADO_Systems;
    TMyEdit *MyEdit_NameSystem;
    TMyDBGrid *MyDBGrid_GroupNumber;
    QAction *AclSelectSystem;
    QAction *AclCopy;
    QAction *AclBaseNumber;

    int vRecNo = 0;
    int vCodeSystem = 0;

    void AclNewExecute() override;
    void AclEditExecute() override;
    void AclDeleteExecute() override;
    void AclOkExecute() override;
    void AclSelectSystemExecute();
    void AclCopyExecute();
    void AclBaseNumberExecute();

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    void showEvent(QShowEvent *event) override;

private:
    // True (the message shown) when the group vRecNo has bases.
    bool fHasBases();
    void pOpenSystems(int recNo);
    void pShowGroup();
};

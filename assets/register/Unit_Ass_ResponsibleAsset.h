#pragma once

// The custodians of one place-and-cost-centre link: each appointment a person of the chart's detail
// accounts with an appointment date and, once relieved, a dismissal date (stored empty while open). A
// person has one open appointment per link and no overlapping ones; an appointment whose person is an
// asset's custodian there keeps its person and start and stays. The server holds the same rules.

#include "Unit_Clr_ListForm.h"

class TMyEdit;

class TForm_Ass_ResponsibleAsset : public TForm_Clr_List
{
    Q_OBJECT

public:
    explicit TForm_Ass_ResponsibleAsset(QWidget *parent = nullptr);

    // The link the window keeps custodians of, and its cost centre's name for the caption.
    void pManagerForm(int link, const QString &costCenterName);

    TMyEdit *MyEdit_NameFormal;
    QToolButton *Button_SelectFormal;
    QAction *AclSelectFormal;
    TMyEdit *MyEdit_StartDate;
    TMyEdit *MyEdit_EndDate;

    void AclSelectFormalExecute();
    // Why the current appointment is held (its message), empty when it is free.
    QString fErrorChange() const;

protected:
    void AclFetchExecute() override;
    void AclClearExecute() override;
    void AclEditExecute() override;
    bool fErrorInsert() override;
    bool fInUse() override;
    void pSave() override;

private:
    int vLink = 0;
    int vFormal = 0;
};

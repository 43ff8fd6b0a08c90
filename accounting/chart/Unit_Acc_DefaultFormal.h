#pragma once

// Each company's default detail account and group of every kind, chosen through the detail-account picker
// and saved as each is chosen. Its confirm step completes the note vouchers of the fiscal year from the
// defaults and makes them all temporary, or none (dbo.Sp_Arm_ConfirmTransferedDocuments).

#include <QDialog>
#include <array>

class QLineEdit;

class TForm_Acc_DefineFormalAssumption : public QDialog
{
    Q_OBJECT

public:
    explicit TForm_Acc_DefineFormalAssumption(QWidget *owner = nullptr);
    static void ShowForm();

    // Per kind (index = kind): the default's name, code and group.
    std::array<QLineEdit *, 14> MyEdit_Name{}, MyEdit_Code{}, MyEdit_Group{};

    // Fills the boxes from the company's row.
    void AclFetchExecute();
    // Lets the user pick the kind's default and saves it.
    void pSelectFormalAssumption(int kind);
    // Saves the account (and its group, 0 for none) as the kind's default; the first one makes the row.
    void pSaveDefault(int kind, int account, int group);
    // The confirm step ("تائيد"), after its question; the dialog closes after it ran, whatever came of it.
    void AclOkExecute();

protected:
    void showEvent(QShowEvent *event) override;
};

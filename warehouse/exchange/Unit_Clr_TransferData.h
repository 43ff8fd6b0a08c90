#pragma once

// The company's counterpart server for the exchange of master data and documents: whether this database is
// the head office (it sends) or a branch (it receives), and where the other one is. Saved by
// Clr.SP_SaveTransferData under the system management right. The password typed here serves the
// connection test and the lists only and is never kept: the exchange windows take the counterpart's from
// the PostgreSQL password file of the user's machine.

#include "forms/FormBase.h"

class QComboBox;
class QLabel;
class QRadioButton;
class TMyEdit;
struct ConnectionTarget;

class TForm_Clr_TransferData : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Clr_TransferData(QWidget *parent = nullptr);

    QLabel *Label_ServerName;
    QComboBox *ComboBox_ServerName;
    TMyEdit *MyEdit_UserName;
    TMyEdit *MyEdit_Password;
    QLabel *Label_DataBase;
    QComboBox *ComboBox_DataBaseName;
    QLabel *Label_CompanyName;
    QComboBox *ComboBox_CompanyName;
    TMyEdit *MyEdit_RegistryKey;
    QRadioButton *RadioButton_Master;
    QRadioButton *RadioButton_Slave;
    QAction *AclConnect;

    void AclConnectExecute();
    void AclOkExecute() override;
    // Fills the database box's list from the typed server.
    void Label_DataBaseClick();
    // Fills the company box's list from the typed database, after a connection test.
    void Label_CompanyNameClick();
    // The connection test (hourglass, the error, and the success message when asked); true when it opens.
    bool fConnect(bool showSuccess);

private:
    void AclFetchExecute() override;
    bool fErrorConnect();
    bool fErrorValue();
    // The counterpart as the boxes name it, on the named database (the server's own when empty).
    ConnectionTarget fTarget(const QString &database) const;
    QVariant vVersion; // the stored settings', read with them; null when there were none
};

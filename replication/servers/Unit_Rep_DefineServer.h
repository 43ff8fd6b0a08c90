#pragma once

// The servers of a replicated company: code, description, host and port, the replication role other
// servers reach this one by, the current and reference marks, and the two ranges that are the server's
// alone: record keys (LowID..HighID) and voucher reference numbers (LowAdvertNo..HighAdvertNo). The
// window checks what the register needs and says so in its messages; the server holds the same (unique code
// and description, one current and one reference server, ranges apart by exclusion constraints, a server
// in use keeps its identity) for every writer. Rights 4010-4012. No password is kept: a receiving server
// reaches a sender through its database server's password file.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QPushButton;
class TMyDBGrid;
class TMyEdit;

class TForm_Rep_DefineServer : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rep_DefineServer(QWidget *parent = nullptr);
    ~TForm_Rep_DefineServer() override;

    TMyEdit *MyEdit_ServerCode;
    TMyEdit *MyEdit_ServerDes;
    TMyEdit *MyEdit_ServerName;
    TMyEdit *MyEdit_PortNo;
    TMyEdit *MyEdit_UserName;
    QCheckBox *CheckBox_Active;
    QCheckBox *CheckBox_Self;
    QCheckBox *CheckBox_ServerSource;
    TMyEdit *MyEdit_LowID;
    TMyEdit *MyEdit_HighID;
    TMyEdit *MyEdit_LowAdvertNo;
    TMyEdit *MyEdit_HighAdvertNo;
    QPushButton *BitBtn_Connect;
    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_DefineServer;

    // The connection test: whether the server answers the replication role (its password from the
    // password file of this computer).
    void BitBtn_ConnectClick();
    // The server-access rules of the shown server.
    void AclAccessServerExecute();

protected:
    bool fErrorInsert() override;
    bool fInUse() override;
    void AclEditExecute() override;
    void pSave() override;

private:
    // Whether the shown server is used by replication (its identity then stays), with the message when
    // showMessage.
    bool fServerInUse(bool showMessage);
    bool fConnectionFieldsMissing();
    int fRowKey() const;
};

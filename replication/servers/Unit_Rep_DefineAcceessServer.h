#pragma once

// The server-access rules of one server ("دسترسي هاي سرور ها"), opened from the server register: the
// server's tree of forms, the rules every server of the company has for the chosen form, and on the
// reference server the tools that add or remove a software system's forms, store a rule (access kind,
// the state a document is handed on from, whether a sent record may change) and send each server its
// rules. Editing needs right 4030 and this database's current server to be the reference server, both
// held by the server (Rep.SP_Rep_DefineAccessServer, Rep.SP_CheckAccessServer); a server takes its rules
// through Rep.SP_ReceiveAccessRules on a connection the user opens with the password typed for it.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTreeWidget;
class TMyDBGrid;

class TForm_Rep_DefineAcceessServer : public TFormBase
{
    Q_OBJECT

public:
    explicit TForm_Rep_DefineAcceessServer(QWidget *parent = nullptr);
    ~TForm_Rep_DefineAcceessServer() override;

    // Shows the rules of the server; editable when it is this database's current and reference server.
    void pShowServer(int serverCode);

    QTreeWidget *Tree_Forms;
    QLabel *Label_FormCode;
    QLabel *Label_FormName;
    QComboBox *ComboBox_System;
    QPushButton *BitBtn_AddSystem;
    QPushButton *BitBtn_RemoveSystem;
    TMyDBGrid *MyDBGrid_Servers;
    QComboBox *ComboBox_AccessType;
    QComboBox *ComboBox_FormType;
    QCheckBox *CheckBox_ChangeSend;
    DataSet ADO_BaseSystem;
    QAction *AclEditRule;
    QAction *AclSaveRule;
    QAction *AclUndoRule;
    QAction *AclSendSelected;
    QAction *AclSendAll;

    void AclEditRuleExecute();
    void AclSaveRuleExecute();
    void AclUndoRuleExecute();
    // Adds (1) or removes (2) the chosen software system's forms in every server's tree.
    void pChangeSystem(int kind);
    // Sends the rules of a server to it over the named open connection; false when it refused.
    bool fSendRules(int serverCode, const QString &connection);

private:
    void pFillTree();
    void pShowNode();
    void pShowRule();
    void pSetButtons();
    // Asks the database and the user's password on the server and sends it its rules.
    bool fSendTo(int serverCode);
    void AclSendExecute(bool all);

    int vServer = 0;
    bool vReference = false;
    bool vEditing = false;
};

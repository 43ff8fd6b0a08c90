#pragma once

// The two ends of a replication link, one window each:
// - on a receiving server, the servers it receives from ("فرستنده اطلاعات", TForm_Rep_ServerSender,
//   rights 8014-8016): each row becomes one subscription ("ایجاد اشتراک", with or without a first copy of
//   the tables, which must then be empty here) and loses it when the row goes;
// - on a sending server, the servers that receive a publication of its ("گيرنده اطلاعات",
//   TForm_Rep_ServerReceiver, rights 4018-4020): each row gets its slot ("ایجاد اسلات") and the read
//   grant of this server's replication role, and loses the slot when the row goes.
// Both list the state of the link (the subscription's, or the slot's lag and WAL status); the objects are
// made by definer functions that check the rights again.

#include "data/DataSet.h"
#include "forms/FormBase.h"

class QCheckBox;
class QComboBox;
class TMyDBGrid;
class TMyEdit;

class TForm_Rep_ServerRows : public TFormBase
{
    Q_OBJECT

public:
    struct Kind
    {
        const char *objectName;
        QString caption;
        QString table;    // "Tbl_ServerSender"
        int rights[3];    // new, edit, delete
        QString stateSql; // the list with its state columns, the company bound
        QList<QPair<QString, QString>> stateColumns;
        QString makeCaption;
        QString makeSql;    // the link's object made for the row (RecNo bound, then the copy flag)
        QString dropSql;    // the object dropped before the row goes
        bool publisherList; // the publication chosen from this server's, else typed
    };

    TForm_Rep_ServerRows(const Kind &kind, QWidget *parent);
    ~TForm_Rep_ServerRows() override;

    QComboBox *ComboBox_Server;
    TMyEdit *MyEdit_DataBaseName;
    QComboBox *ComboBox_Publisher = nullptr;
    TMyEdit *MyEdit_PublisherCode = nullptr;
    QCheckBox *CheckBox_CopyData = nullptr;
    // A receiver served by offline batches instead of the stream.
    QCheckBox *CheckBox_Offline = nullptr;
    QCheckBox *CheckBox_TwoWay = nullptr;
    TMyDBGrid *MyDBGrid_List;
    DataSet ADO_List;
    QAction *AclMake;

    void AclMakeExecute();

protected:
    bool fErrorInsert() override;
    void pSave() override;
    void pDelete() override;
    QVariantList fSavedKey() const override;

private:
    QVariant fPublisherCode() const;
    Kind vKind;
    int vSavedRecNo = 0;
};

class TForm_Rep_ServerSender : public TForm_Rep_ServerRows
{
    Q_OBJECT
public:
    explicit TForm_Rep_ServerSender(QWidget *parent = nullptr);
};

class TForm_Rep_ServerReceiver : public TForm_Rep_ServerRows
{
    Q_OBJECT
public:
    explicit TForm_Rep_ServerReceiver(QWidget *parent = nullptr);
    // "ارسال تراکنشهاي ورودي": the forwarding window of the row shown (TForm_Rep_ServerLogJoin).
    QAction *AclLogJoin;
};

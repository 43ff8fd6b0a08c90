#include "transport/Unit_Rep_ServerRows.h"

#include "Unit_Rep_Function.h"

#include "controls/MyDBGrid.h"
#include "controls/MyEdit.h"
#include "controls/Unit_UiHelpers.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/FieldBinder.h"
#include "forms/Unit_Messages.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Rep_ServerRows::TForm_Rep_ServerRows(const Kind &kind, QWidget *parent) : TFormBase(parent), vKind(kind)
{
    setObjectName(QLatin1String(kind.objectName));
    setWindowTitle(kind.caption);
    setLayoutDirection(Qt::RightToLeft);
    vKeyFields = {QStringLiteral("RecNo")};
    pSetRight(Verb::New, kind.rights[0], QStringLiteral("ايجاد"));
    pSetRight(Verb::Edit, kind.rights[1]);
    pSetRight(Verb::Delete, kind.rights[2]);
    AclMake = fAddAction("AclMake", kind.makeCaption, [this] { AclMakeExecute(); });
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({AclOk, AclDelete, AclEdit, AclUndo, AclNew, AclFirst, AclBack, AclNext, AclLast});
    toolBar->addSeparator();
    toolBar->addActions({AclMake, AclExit});

    ComboBox_Server = new QComboBox(this);
    ComboBox_Server->setObjectName(QStringLiteral("ComboBox_Server"));
    pFillServers(ComboBox_Server);
    MyEdit_DataBaseName = new TMyEdit(this);
    MyEdit_DataBaseName->setObjectName(QStringLiteral("MyEdit_DataBaseName"));
    MyEdit_DataBaseName->setMaxLength(63);
    MyEdit_DataBaseName->setLayoutDirection(Qt::LeftToRight);
    vFields.bindLookup(ComboBox_Server, QStringLiteral("ServerCode"));
    vFields.bindText(MyEdit_DataBaseName, QStringLiteral("DataBaseName"));
    auto *fields = new QFormLayout;
    fields->addRow(QStringLiteral("سرور :"), ComboBox_Server);
    fields->addRow(QStringLiteral("نام بانک اطلاعاتی :"), MyEdit_DataBaseName);
    if (kind.publisherList) {
        ComboBox_Publisher = new QComboBox(this);
        ComboBox_Publisher->setObjectName(QStringLiteral("ComboBox_Publisher"));
        pFillPublishers(ComboBox_Publisher);
        vFields.bindLookup(ComboBox_Publisher, QStringLiteral("PublisherCode"));
        fields->addRow(QStringLiteral("انتشار :"), ComboBox_Publisher);
        CheckBox_Offline = new QCheckBox(QStringLiteral("دریافت با بچ (بدون ارتباط)"), this);
        CheckBox_Offline->setObjectName(QStringLiteral("CheckBox_Offline"));
        vFields.bindSwitch(CheckBox_Offline, QStringLiteral("Offline"));
        fields->addRow(CheckBox_Offline);
    } else {
        MyEdit_PublisherCode = new TMyEdit(this);
        MyEdit_PublisherCode->setObjectName(QStringLiteral("MyEdit_PublisherCode"));
        MyEdit_PublisherCode->SetEditMode(edDigit);
        MyEdit_PublisherCode->setMaxLength(4);
        vFields.bindNumber(MyEdit_PublisherCode, QStringLiteral("PublisherCode"));
        fields->addRow(QStringLiteral("کد انتشار :"), MyEdit_PublisherCode);
        CheckBox_CopyData =
            new QCheckBox(QStringLiteral("انتقال اولیه جداول (جداول این سرور خالی باشند)"), this);
        CheckBox_CopyData->setObjectName(QStringLiteral("CheckBox_CopyData"));
        fields->addRow(CheckBox_CopyData);
        CheckBox_TwoWay =
            new QCheckBox(QStringLiteral("انتشار دوطرفه (این سرور همان جداول را برمی گرداند)"), this);
        CheckBox_TwoWay->setObjectName(QStringLiteral("CheckBox_TwoWay"));
        vFields.bindSwitch(CheckBox_TwoWay, QStringLiteral("TwoWay"));
        fields->addRow(CheckBox_TwoWay);
    }

    ADO_List.setSql(kind.stateSql, {Session.CompanyCode});
    ADO_List.open();
    QList<QPair<QString, QString>> columns{{QStringLiteral("ServerCode"), QStringLiteral("کد سرور")},
                                           {QStringLiteral("ServerDes"), QStringLiteral("شرح سرور")},
                                           {QStringLiteral("DataBaseName"), QStringLiteral("بانک اطلاعاتی")},
                                           {QStringLiteral("PublisherCode"), QStringLiteral("کد انتشار")}};
    MyDBGrid_List = fListGrid(&ADO_List, columns + kind.stateColumns, this);
    MyDBGrid_List->setObjectName(QStringLiteral("MyDBGrid_List"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(fields);
    layout->addWidget(MyDBGrid_List, 1);
    addEditControls(vFields.fControls());
    addBrowseControls({MyDBGrid_List});
    if (CheckBox_CopyData) addBrowseControls({CheckBox_CopyData});
    setDataSet(&ADO_List);
    resize(940, 520);
}

TForm_Rep_ServerRows::~TForm_Rep_ServerRows()
{
    setDataSet(nullptr);
}

QVariant TForm_Rep_ServerRows::fPublisherCode() const
{
    if (ComboBox_Publisher) return ComboBox_Publisher->currentData();
    const int code = MyEdit_PublisherCode->MainValue().toInt();
    return code > 0 ? QVariant(code) : QVariant();
}

bool TForm_Rep_ServerRows::fErrorInsert()
{
    if (ComboBox_Server->currentIndex() < 0) {
        pMsgEnter(QStringLiteral("سرور"));
        fSetFocus(ComboBox_Server);
        return true;
    }
    MyEdit_DataBaseName->setText(MyEdit_DataBaseName->text().trimmed());
    if (!QRegularExpression(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"))
             .match(MyEdit_DataBaseName->text())
             .hasMatch()) {
        pMsgEnter(QStringLiteral("نام بانک اطلاعاتی"));
        fSetFocus(MyEdit_DataBaseName);
        return true;
    }
    if (fPublisherCode().isNull()) {
        pMsgEnter(QStringLiteral("کد انتشار"));
        return true;
    }
    if (!fSqlIsEmpty(
            QStringLiteral("SELECT 1 FROM Rep.%1 WHERE Company = ? AND ServerCode = ? AND DataBaseName = ? "
                           "AND PublisherCode = ? AND RecNo <> ?")
                .arg(vKind.table),
            {Session.CompanyCode, ComboBox_Server->currentData(), MyEdit_DataBaseName->text(),
             fPublisherCode(), vNew ? 0 : ADO_List.value(QStringLiteral("RecNo")).toInt()})) {
        pMsgDuplicate(QStringLiteral("سرور و انتشار"));
        return true;
    }
    return false;
}

void TForm_Rep_ServerRows::pSave()
{
    QVariantList values{ComboBox_Server->currentData(), MyEdit_DataBaseName->text(), fPublisherCode()};
    QString columns = QStringLiteral("ServerCode, DataBaseName, PublisherCode");
    for (const auto &[box, column] : {std::pair{CheckBox_Offline, QStringLiteral("Offline")},
                                      std::pair{CheckBox_TwoWay, QStringLiteral("TwoWay")}}) {
        if (!box) continue;
        values << int(box->isChecked());
        columns += QStringLiteral(", ") + column;
    }
    vSavedRecNo = vNew ? fGeneratePK(QStringLiteral("Rep"), vKind.table)
                       : ADO_List.value(QStringLiteral("RecNo")).toInt();
    const QString marks = QStringLiteral(", ?").repeated(values.size()).mid(2);
    pExecSQL(vNew ? QStringLiteral("INSERT INTO Rep.%1 (%2, Company, RecNo) VALUES (%3, ?, ?)")
                        .arg(vKind.table, columns, marks)
                  : QStringLiteral("UPDATE Rep.%1 SET (%2) = ROW(%3) WHERE Company = ? AND RecNo = ?")
                        .arg(vKind.table, columns, marks),
             values + QVariantList{Session.CompanyCode, vSavedRecNo});
}

void TForm_Rep_ServerRows::pDelete()
{
    const int recNo = ADO_List.value(QStringLiteral("RecNo")).toInt();
    pExecSQL(vKind.dropSql, {recNo});
    pExecSQL(QStringLiteral("DELETE FROM Rep.%1 WHERE Company = ? AND RecNo = ?").arg(vKind.table),
             {Session.CompanyCode, recNo});
}

QVariantList TForm_Rep_ServerRows::fSavedKey() const
{
    return {vSavedRecNo};
}

void TForm_Rep_ServerRows::AclMakeExecute()
{
    if (ADO_List.isEmpty() || fVerbDenied(Verb::New)) return;
    QVariantList values{ADO_List.value(QStringLiteral("RecNo"))};
    if (CheckBox_CopyData) values << CheckBox_CopyData->isChecked();
    if (fReplicationCall(vKind.makeSql, values)) pBalloonStatus(1);
    pReadList();
}

TForm_Rep_ServerSender::TForm_Rep_ServerSender(QWidget *parent)
    : TForm_Rep_ServerRows(
          {"Form_Rep_ServerSender",
           QStringLiteral("فرستنده اطلاعات"),
           QStringLiteral("Tbl_ServerSender"),
           {8014, 8015, 8016},
           fSenderStateSql(QStringLiteral(
               "s.RecNo, s.ServerCode, d.ServerDes, s.DataBaseName, s.PublisherCode, s.TwoWay")),
           {{QStringLiteral("State"), QStringLiteral("وضعیت اشتراک")},
            {QStringLiteral("ReceivedLsn"), QStringLiteral("آخرین دریافت")},
            {QStringLiteral("LastMessage"), QStringLiteral("زمان آخرین پیام")},
            {QStringLiteral("ApplyErrors"), QStringLiteral("خطاهای اجرا")}},
           QStringLiteral("ایجاد اشتراک"),
           QStringLiteral("SELECT Rep.SP_Subscribe(?, ?)"),
           QStringLiteral("SELECT Rep.SP_Unsubscribe(?)"),
           false},
          parent)
{
}

TForm_Rep_ServerReceiver::TForm_Rep_ServerReceiver(QWidget *parent)
    : TForm_Rep_ServerRows(
          {"Form_Rep_ServerReceiver",
           QStringLiteral("گيرنده اطلاعات"),
           QStringLiteral("Tbl_ServerReceiver"),
           {4018, 4019, 4020},
           QStringLiteral(
               "SELECT r.RecNo, r.ServerCode, d.ServerDes, r.DataBaseName, r.PublisherCode, r.Offline, "
               "CASE WHEN sl.WalStatus IS NULL THEN 'ایجاد نشده' WHEN sl.Active THEN 'در حال دریافت' "
               "ELSE 'منتظر گیرنده' END AS State, CASE sl.WalStatus WHEN 'reserved' THEN 'عادی' WHEN "
               "'extended' THEN 'بیش از حد عادی' "
               "WHEN 'unreserved' THEN 'در آستانه از دست رفتن' WHEN 'lost' THEN 'از دست رفته' END AS "
               "WalStatus, "
               "pg_size_pretty(sl.BytesBehind) AS Behind FROM Rep.Tbl_ServerReceiver r "
               "LEFT JOIN Rep.Tbl_DefineServer d ON d.Company = r.Company AND d.ServerCode = r.ServerCode "
               "LEFT JOIN Rep.Fun_ReceiverSlots() sl ON sl.RecNo = r.RecNo WHERE r.Company = ? "
               "ORDER BY r.RecNo"),
           {{QStringLiteral("State"), QStringLiteral("وضعیت")},
            {QStringLiteral("WalStatus"), QStringLiteral("وضعیت نگهداری تغییرات")},
            {QStringLiteral("Behind"), QStringLiteral("ارسال نشده")}},
           QStringLiteral("ایجاد اسلات"),
           QStringLiteral("SELECT Rep.SP_OpenReceiver(?)"),
           QStringLiteral("SELECT Rep.SP_CloseReceiver(?)"),
           true},
          parent)
{
}

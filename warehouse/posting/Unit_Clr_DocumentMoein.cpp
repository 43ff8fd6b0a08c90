#include "posting/Unit_Clr_DocumentMoein.h"

#include "Unit_Clr_Settings.h"
#include "controls/MyDBGrid.h"
#include "controls/Unit_UiHelpers.h"
#include "data/DataSet.h"
#include "data/Session.h"
#include "data/Unit_RecordVersion.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "posting/Unit_Clr_AccountMaps.h"
#include "session/Unit_Main_CheckGrid.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

int fAssignDocuments(const QList<int> &documents, bool ask)
{
    if (documents.isEmpty() ||
        (ask && fMsgYesNo(QStringLiteral("آیا معین گذاری اتوماتیک اعمال شود؟")) != mrYes))
        return 0;
    int assigned = 0;
    for (int document : documents) {
        try {
            if (fSqlValue(QStringLiteral("SELECT Clr.SP_AssignDocumentMoein(?, ?, ?)"),
                          {Session.CompanyCode, document, std::max(1, ClrSession.ClrLenKind)}) ==
                QLatin1String("true"))
                ++assigned;
        } catch (const SqlError &e) {
            pMsgError(e.text);
            return assigned;
        }
    }
    if (!ask) return assigned;
    if (assigned == 0) {
        pMsgError(fNotAssignedReason(documents));
        return 0;
    }
    pMsgInfo(QStringLiteral("معین گذاری اتوماتیک انجام شد"));
    return assigned;
}

QString fNotAssignedReason(const QList<int> &documents)
{
    QStringList keys;
    for (int document : documents)
        keys << QString::number(document);
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT bool_or(h.IndexState > 3), bool_and(s.Fix IS NULL AND s.KindColumn IS NULL AND "
            "h.IndexDocument NOT IN (1041, 1042, 1121, 1122, 1123, 1131, 1135, 1136)) "
            "FROM Tbl_Clr_HeadDocument h CROSS JOIN LATERAL Clr.Fun_KindMoeinSource(h.IndexDocument, "
            "NULL) s WHERE h.Company = ? AND h.RecNo = ANY (string_to_array(?, ',')::int[])"),
        {Session.CompanyCode, keys.join(u',')});
    const bool read = q.next();
    if (read && q.value(0).toBool())
        return QStringLiteral("برای این سند، سند حسابداری صادر شده است و معین ردیف های آن تغییر نمی کند.");
    if (read && q.value(1).toBool())
        return QStringLiteral("برای این نوع سند معین گذاری اتوماتیک تعریف نشده است؛ معین ردیف ها را در "
                              "«معين گذاري اسناد» وارد کنید.");
    return QStringLiteral("سند یافت نشد.");
}

TForm_Clr_DocumentMoein::TForm_Clr_DocumentMoein(int document, QWidget *parent)
    : QDialog(parent), vRecNo(document)
{
    setObjectName(QStringLiteral("Form_Clr_DocumentMoein"));
    setWindowTitle(QStringLiteral("معين گذاري اسناد"));
    setLayoutDirection(Qt::RightToLeft);
    auto *layout = new QVBoxLayout(this);
    auto *bar = new QHBoxLayout;
    auto *select = fNamedButton("BitBtn_SelectMoein", QStringLiteral("انتخاب معين"), this);
    auto *ok = fNamedButton("AclOk", QStringLiteral("تاييد"), this);
    auto *automatic = fNamedButton("AclAutomatic", QStringLiteral("معين گذاري اتوماتيک"), this);
    bar->addWidget(select);
    bar->addWidget(ok);
    bar->addWidget(automatic);
    bar->addStretch();
    layout->addLayout(bar);
    // The document's header, as its window shows it.
    auto *head = new QGridLayout;
    QSqlQuery h = fOpenQuery(
        QStringLiteral(
            "SELECT h.DocumentNo, h.DocumentDate, w.NameCellar, (SELECT f.NameFormal FROM "
            "View_Acc_ListFormal f "
            "WHERE f.Company = h.Company AND f.RecNo = h.RNFormal LIMIT 1), cc.NameCostCenter, "
            "p.NameProject, "
            "ui.UserName, us.UserName, up.UserName, CASE h.IndexState WHEN 2 THEN 'تایید' WHEN 3 THEN "
            "'قیمت گذاری' WHEN 4 THEN 'سند تکمیل نشده' WHEN 5 THEN 'سند حسابداری' ELSE 'موقت' END "
            "FROM Tbl_Clr_HeadDocument h "
            "LEFT JOIN Tbl_Clr_DefineCellar w ON w.Company = h.Company AND w.RecNo = h.RNCellar "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = h.Company AND cc.RecNo = h.RNCostCenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = h.Company AND p.RecNo = h.RNProject "
            "LEFT JOIN Tbl_Main_DefineUser ui ON ui.Company = h.Company AND ui.UserID = h.IssuantID "
            "LEFT JOIN Tbl_Main_DefineUser us ON us.Company = h.Company AND us.UserID = h.SeconderID "
            "LEFT JOIN Tbl_Main_DefineUser up ON up.Company = h.Company AND up.UserID = h.PricerID "
            "WHERE h.Company = ? AND h.RecNo = ?"),
        {Session.CompanyCode, vRecNo});
    const bool found = h.next();
    const QStringList captions{QStringLiteral("شـمـاره ســـنـد :"),    QStringLiteral("تـاريـــخ سـنــــد :"),
                               QStringLiteral("انبار تحويل گيرنده :"), QStringLiteral("طرف مقابل :"),
                               QStringLiteral("مرکز مسئوليت :"),       QStringLiteral("پروژه :"),
                               QStringLiteral("صادر کننده :"),         QStringLiteral("تاييد کننده :"),
                               QStringLiteral("قيمت گذار :"),          QStringLiteral("وضــعـيـت :")};
    for (int i = 0; i < captions.size(); ++i) {
        head->addWidget(new QLabel(captions.at(i), this), i / 5, (i % 5) * 2);
        auto *value = new QLabel(found ? h.value(i).toString() : QString(), this);
        value->setObjectName(QStringLiteral("Label_Head%1").arg(i));
        head->addWidget(value, i / 5, (i % 5) * 2 + 1);
    }
    layout->addLayout(head);
    ADO_Rows = new DataSet(this);
    ADO_Rows->setSql(
        QStringLiteral(
            "SELECT d.DRecNo, o.CodeObject, o.NameObject, c.Tot, CASE WHEN c.Value <> 0 THEN round(c.Tot / "
            "c.Value, 3) "
            "ELSE 0 END AS Rate, f.CodeFormal, d.AccRNMoein AS RNMoein, m.CodeMoein, m.NameMoein, "
            "cc.CodeCostCenter, "
            "p.CodeProject, d.AccDes AS Des FROM Tbl_Clr_DetailDocument d "
            "LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject "
            "LEFT JOIN LATERAL (SELECT sum(x.Tot) AS Tot, sum(x.Value) AS Value FROM Tbl_Clr_CardexObject x "
            "WHERE x.Company = d.Company AND x.RefDRecNo = d.DRecNo AND x.IndexKind <= 3) c ON true "
            "LEFT JOIN View_Acc_ListFormal f ON f.Company = d.Company AND f.RecNo = d.RNDFormal "
            "LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.AccRNMoein "
            "LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNDCostCenter "
            "LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = d.Company AND p.RecNo = d.RNDProject "
            "WHERE d.Company = ? AND d.RefRecNo = ? ORDER BY d.Row"),
        {Session.CompanyCode, vRecNo});
    MyDBGrid_Rows = fListGrid(ADO_Rows,
                              {{QStringLiteral("CodeObject"), QStringLiteral("کد کالا")},
                               {QStringLiteral("NameObject"), QStringLiteral("نام کالا")},
                               {QStringLiteral("Rate"), QStringLiteral("نرخ با اصلاحات")},
                               {QStringLiteral("Tot"), QStringLiteral("مبلغ با اصلاحات")},
                               {QStringLiteral("CodeFormal"), QStringLiteral("طرف مقابل")},
                               {QStringLiteral("CodeMoein"), QStringLiteral("کد معين")},
                               {QStringLiteral("CodeCostCenter"), QStringLiteral("کد مرکز هزينه")},
                               {QStringLiteral("CodeProject"), QStringLiteral("کد پروژه")},
                               {QStringLiteral("Des"), QStringLiteral("توضيحات")}},
                              this);
    MyDBGrid_Rows->setObjectName(QStringLiteral("MyDBGrid_Rows"));
    layout->addWidget(MyDBGrid_Rows, 1);
    auto *des = new QHBoxLayout;
    des->addWidget(new QLabel(QStringLiteral("توضيحات"), this));
    MyEdit_Des = new QLineEdit(this);
    MyEdit_Des->setObjectName(QStringLiteral("MyEdit_Des"));
    MyEdit_Des->setMaxLength(150);
    des->addWidget(MyEdit_Des, 1);
    layout->addLayout(des);
    resize(1000, 520);
    connect(select, &QPushButton::clicked, this, &TForm_Clr_DocumentMoein::AclSelectMoeinExecute);
    connect(ok, &QPushButton::clicked, this, &TForm_Clr_DocumentMoein::AclOkExecute);
    connect(automatic, &QPushButton::clicked, this, &TForm_Clr_DocumentMoein::AclAutomaticExecute);
    connect(ADO_Rows, &DataSet::currentChanged, this, [this] {
        MyEdit_Des->setText(ADO_Rows->isEmpty() ? QString()
                                                : ADO_Rows->value(QStringLiteral("Des")).toString());
    });
    connect(MyEdit_Des, &QLineEdit::editingFinished, this, [this] {
        if (ADO_Rows->isEmpty()) return;
        const int row = ADO_Rows->value(QStringLiteral("DRecNo")).toInt();
        auto change = vChanges.value(row, {ADO_Rows->value(QStringLiteral("RNMoein")).toInt(), QString()});
        change.second = MyEdit_Des->text();
        vChanges.insert(row, change);
    });
    pLoad();
}

void TForm_Clr_DocumentMoein::pLoad()
{
    vChanges.clear();
    // The document's version before its rows: the save refuses a document changed since.
    vVersion = fRecordVersion(QStringLiteral("clr.document"), {QString::number(vRecNo)});
    ADO_Rows->close();
    ADO_Rows->open();
}

void TForm_Clr_DocumentMoein::AclSelectMoeinExecute()
{
    if (ADO_Rows->isEmpty()) return;
    const std::optional<ChosenMoein> moein = fPickMoein(this);
    if (!moein) return;
    const int row = ADO_Rows->value(QStringLiteral("DRecNo")).toInt();
    vChanges.insert(row, {moein->RecNo, vChanges.contains(row)
                                            ? vChanges.value(row).second
                                            : ADO_Rows->value(QStringLiteral("Des")).toString()});
}

void TForm_Clr_DocumentMoein::AclOkExecute()
{
    QJsonArray rows;
    for (auto it = vChanges.cbegin(); it != vChanges.cend(); ++it)
        rows << QJsonObject{{QStringLiteral("DRecNo"), it.key()},
                            {QStringLiteral("RNMoein"), it.value().first},
                            {QStringLiteral("AccDes"), it.value().second}};
    if (rows.isEmpty()) return;
    try {
        pExecSQL(QStringLiteral("SELECT Clr.SP_SaveDocumentMoein(?, ?, ?::jsonb, ?)"),
                 {Session.CompanyCode, vRecNo,
                  QString::fromUtf8(QJsonDocument(rows).toJson(QJsonDocument::Compact)), vVersion});
    } catch (const SqlError &e) {
        pMsgError(e.text);
        return;
    }
    pLoad();
    pBalloonStatus(1);
}

void TForm_Clr_DocumentMoein::AclAutomaticExecute()
{
    fAssignDocuments({vRecNo}, true);
    pLoad();
}

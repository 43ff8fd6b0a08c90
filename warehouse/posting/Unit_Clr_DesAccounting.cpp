#include "posting/Unit_Clr_DesAccounting.h"

#include "controls/MyDBGrid.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"

#include <QAction>
#include <QBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>

TForm_Clr_DesAccounting::TForm_Clr_DesAccounting(QWidget *parent) : TForm_Main_DesAccounting(parent)
{
    setObjectName(QStringLiteral("Form_Clr_DesAccounting"));
    RadioButton_Belong = new QRadioButton(QStringLiteral("ارزش افزوده"), this);
    RadioButton_Belong->setObjectName(QStringLiteral("RadioButton_Belong"));
    Memo_Belong = new QPlainTextEdit(this);
    Memo_Belong->setObjectName(QStringLiteral("Memo_Belong"));
    Memo_Belong->setReadOnly(true);
    Memo_Belong->setMaximumHeight(70);
    if (auto *box = qobject_cast<QBoxLayout *>(layout())) {
        box->addWidget(new QLabel(QStringLiteral("ارزش افزوده"), this));
        box->addWidget(Memo_Belong);
    }
    MyDBGrid_Fields->setMinimumHeight(140);
    resize(600, 680);
    // The tax section's choice beside the other two.
    if (auto *box = qobject_cast<QBoxLayout *>(layout()))
        for (int i = 0; i < box->count(); ++i)
            if (auto *row = qobject_cast<QHBoxLayout *>(box->itemAt(i)->layout());
                row && row->indexOf(RadioButton_Creditor) >= 0) {
                row->insertWidget(row->indexOf(RadioButton_Creditor) + 1, RadioButton_Belong);
                break;
            }
    // The credit section into the tax section and back.
    auto *toBelong = fAddAction("ToolButton12", QStringLiteral("کپي"), [this] {
        vBelong = vCreditor;
        pShowTemplates();
    });
    auto *fromBelong = fAddAction("ToolButton13", QStringLiteral("کپي"), [this] {
        vCreditor = vBelong;
        pShowTemplates();
    });
    toBelong->setToolTip(QStringLiteral("بستانکار به ارزش افزوده"));
    fromBelong->setToolTip(QStringLiteral("ارزش افزوده به بستانکار"));
    ToolBar_Main->addActions({toBelong, fromBelong});
    connect(AclCopy, &QAction::triggered, this, [this] { vCopyBelong = vBelong; });
    connect(AclPast, &QAction::triggered, this, [this] {
        vBelong = vCopyBelong;
        pShowTemplates();
    });
}

void TForm_Clr_DesAccounting::pSetRefSystem(int refSystem)
{
    pManagerForm(refSystem);
    pSetRight(Verb::Edit, 1314);
}

QStringList TForm_Clr_DesAccounting::fOperations() const
{
    if (vRNSystem == 4) return {QStringLiteral("اسناد خريد"), QStringLiteral("فاکتور خرید")};
    if (vRNSystem == 6) return {QStringLiteral("اسناد خريد"), QStringLiteral("فاکتور خدمات")};
    if (vRNSystem != 5) return {QStringLiteral("اسناد خريد")};
    return {QStringLiteral("اسناد خريد"),
            QStringLiteral("اسناد مصرف"),
            QStringLiteral("اسناد نيمه ساخته"),
            QStringLiteral("محصول"),
            QStringLiteral("اسناد فروش"),
            QStringLiteral("اسناد اماني"),
            QStringLiteral("اسناد انتقالي و تبديل"),
            QStringLiteral("اسناد ضايعات"),
            QStringLiteral("حواله تحويل دارايي ثابت"),
            QStringLiteral("اسناد انبارگرداني"),
            QStringLiteral("اسناد برگشت از خرید"),
            QStringLiteral("حواله برگشت دريافت نيمه ساخته"),
            QStringLiteral("برگشت ارسال نیمه ساخته"),
            QStringLiteral("اسناد دمونتاژ")};
}

QList<DesField> TForm_Clr_DesAccounting::fFields(int) const
{
    // The fields of a priced row the line builder gives the templates.
    const bool services = vRNSystem == 6;
    return {{QStringLiteral("AdvertNo"), QStringLiteral("@شماره عطف")},
            {QStringLiteral("DocumentNo"), QStringLiteral("@شماره سند")},
            {QStringLiteral("Date"), QStringLiteral("@تاریخ قیمت گذاری")},
            {QStringLiteral("DocumentDate"), QStringLiteral("@تاریخ سند")},
            {QStringLiteral("RateFactor"), QStringLiteral("@فی")},
            {QStringLiteral("NameKind"), QStringLiteral("@نوع سند")},
            {QStringLiteral("NameState"), QStringLiteral("@نوع قیمت گذاری")},
            {QStringLiteral("FactorNo"), QStringLiteral("@شماره فاکتور فروش")},
            {QStringLiteral("FactorDate"), QStringLiteral("@تاریخ فاکتور فروش")},
            {QStringLiteral("CodeObject"),
             services ? QStringLiteral("@کد خدمت/کالا") : QStringLiteral("@کد کالا")},
            {QStringLiteral("NameObject"),
             services ? QStringLiteral("@عنوان خدمت/کالا") : QStringLiteral("@عنوان کالا")},
            {QStringLiteral("NameScruple"), QStringLiteral("@واحد سنجش")},
            {QStringLiteral("Value"), QStringLiteral("@مقدار")},
            {QStringLiteral("Des"), QStringLiteral("@شرح ردیف")},
            {QStringLiteral("NameFormal"), QStringLiteral("@طرف مقابل")},
            {QStringLiteral("FullDes"), QStringLiteral("@شرح سند")},
            {QStringLiteral("PriceDes"), QStringLiteral("@شرح اصلاحیه")}};
}

void TForm_Clr_DesAccounting::pReadTemplates()
{
    vBelong = QJsonArray();
    QSqlQuery q = fOpenQuery(
        QStringLiteral("SELECT ENDebtor::text, ENCreditor::text, ENBelong::text FROM "
                       "Tbl_Main_DesAccounting WHERE Company = ? AND IndexItems = ? AND RefSystem = ?"),
        {Session.CompanyCode, fIndexItems(), vRNSystem});
    if (q.next()) {
        vDebtor = fDesFromText(q.value(0).toString());
        vCreditor = fDesFromText(q.value(1).toString());
        vBelong = fDesFromText(q.value(2).toString());
    }
}

void TForm_Clr_DesAccounting::pSave()
{
    pExecSQL(QStringLiteral(
                 "INSERT INTO Tbl_Main_DesAccounting (Company, RefSystem, IndexItems, FADebtor, ENDebtor, "
                 "FACreditor, "
                 "ENCreditor, FABelong, ENBelong) VALUES (?, ?, ?, ?, ?::jsonb, ?, ?::jsonb, ?, ?::jsonb) ON "
                 "CONFLICT "
                 "(Company, RefSystem, IndexItems) DO UPDATE SET FADebtor = EXCLUDED.FADebtor, ENDebtor = "
                 "EXCLUDED.ENDebtor, FACreditor = EXCLUDED.FACreditor, ENCreditor = EXCLUDED.ENCreditor, "
                 "FABelong = "
                 "EXCLUDED.FABelong, ENBelong = EXCLUDED.ENBelong"),
             {Session.CompanyCode, vRNSystem, fIndexItems(), fDisplay(vDebtor), fDesToText(vDebtor),
              fDisplay(vCreditor), fDesToText(vCreditor), fDisplay(vBelong), fDesToText(vBelong)});
}

QJsonArray &TForm_Clr_DesAccounting::fTarget()
{
    return RadioButton_Belong->isChecked() ? vBelong : TForm_Main_DesAccounting::fTarget();
}

void TForm_Clr_DesAccounting::pShowTemplates()
{
    TForm_Main_DesAccounting::pShowTemplates();
    Memo_Belong->setPlainText(fDisplay(vBelong));
}

void pRegisterDesAccountingForm()
{
    Registry::pRegisterFormClass<TForm_Clr_DesAccounting>("TForm_Clr_DesAccounting");
}

#include "chart/Unit_Acc_TaxLists.h"

#include "data/Unit_Sql.h"
#include "forms/FieldBinder.h"

#include <QComboBox>
#include <QSqlQuery>

namespace {
// Fills a list with (key, title) rows of a query; the first entry is "none" with the key 0.
void pFillList(QComboBox *box, const QString &sql, const QVariantList &values = {})
{
    const QVariant kept = FieldBinder::fLookupKey(box);
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(QString(), 0);
    QSqlQuery q = fOpenQuery(sql, values);
    while (q.next())
        box->addItem(q.value(1).toString(), q.value(0));
    FieldBinder::pSetLookupKey(box, kept);
}

// A list key as stored: null when nothing is chosen.
QVariant fListKey(const QComboBox *box)
{
    const QVariant key = FieldBinder::fLookupKey(box);
    return key.isNull() || key.toString().isEmpty() || key.toInt() <= 0 ? QVariant() : key;
}
} // namespace

TaxDomainLists::TaxDomainLists(QWidget *form) : QObject(form)
{
    ComboBox_Ostan = new QComboBox(form);
    ComboBox_Ostan->setObjectName(QStringLiteral("ComboBox_Ostan"));
    ComboBox_Domain = new QComboBox(form);
    ComboBox_Domain->setObjectName(QStringLiteral("ComboBox_Domain"));
    connect(ComboBox_Ostan, &QComboBox::currentIndexChanged, this, [this] { pOpenDomains(); });
}

void TaxDomainLists::pOpen()
{
    pFillList(ComboBox_Ostan, QStringLiteral("SELECT OstanCode, Name FROM Acc.Tbl_DefineFiscalDomain"
                                             " WHERE Code = OstanCode * 100000 ORDER BY Code"));
    pOpenDomains();
}

void TaxDomainLists::pOpenDomains()
{
    pFillList(ComboBox_Domain,
              QStringLiteral("SELECT ID, Name FROM Acc.Tbl_DefineFiscalDomain"
                             " WHERE OstanCode = ? AND Code <> OstanCode * 100000 ORDER BY Code"),
              {FieldBinder::fLookupKey(ComboBox_Ostan).toInt()});
}

void TaxDomainLists::pShowDomain(int domain)
{
    int province = 0;
    if (domain != 0)
        province = fSqlValue(QStringLiteral("SELECT OstanCode FROM Acc.Tbl_DefineFiscalDomain WHERE ID = ?"),
                             {domain})
                       .toInt();
    FieldBinder::pSetLookupKey(ComboBox_Ostan, province);
    pOpenDomains();
    FieldBinder::pSetLookupKey(ComboBox_Domain, domain);
}

int TaxDomainLists::fDomain() const
{
    return FieldBinder::fLookupKey(ComboBox_Domain).toInt();
}

TaxLists::TaxLists(QWidget *form, FieldBinder &fields) : QObject(form), vDomains(new TaxDomainLists(form))
{
    auto combo = [form](const char *name) {
        auto *box = new QComboBox(form);
        box->setObjectName(QLatin1String(name));
        return box;
    };
    ComboBox_KindId = combo("ComboBox_KindId");
    ComboBox_CategoryId = combo("ComboBox_CategoryId");
    ComboBox_Ostan = vDomains->ComboBox_Ostan;
    ComboBox_Domain = vDomains->ComboBox_Domain;
    ComboBox_TTMSOstan = combo("ComboBox_TTMSOstan");
    ComboBox_TTMSShahr = combo("ComboBox_TTMSShahr");
    fields.bindLookup(ComboBox_KindId, QStringLiteral("KindId"));
    fields.bindLookup(ComboBox_CategoryId, QStringLiteral("CategoryId"));
    fields.bindLookup(ComboBox_TTMSOstan, QStringLiteral("TTMS_Ostan"));
    fields.bindLookup(ComboBox_TTMSShahr, QStringLiteral("TTMS_Shahr"));
    connect(ComboBox_TTMSOstan, &QComboBox::currentIndexChanged, this, [this] { pOpenTTMSCities(); });
}

QStringList TaxLists::fKindPersonaCaptions()
{
    return {QStringLiteral("مودی مشمول ثبت نام در نظام مالیات"), QStringLiteral("مشمول حقیقی ماده 81 ق.م.م"),
            QStringLiteral("اشخاصی که مشمول ثبت نام در نظام مالیاتی نیستند"),
            QStringLiteral("مصرف کننده نهایی")};
}

void TaxLists::pOpen()
{
    pFillList(ComboBox_KindId,
              QStringLiteral("SELECT Id, Title FROM Tbl_Main_Consts WHERE GroupId = 1 ORDER BY Code, Id"));
    pFillList(ComboBox_CategoryId,
              QStringLiteral("SELECT Id, Title FROM Tbl_Main_Consts WHERE GroupId = 2 ORDER BY Code, Id"));
    pFillList(ComboBox_TTMSOstan, QStringLiteral("SELECT DISTINCT F5, F4 FROM Tbl_TTMS_Base WHERE F1 = 'Zone'"
                                                 " ORDER BY F4"));
    vDomains->pOpen();
    pOpenTTMSCities();
}

void TaxLists::pOpenTTMSCities()
{
    pFillList(ComboBox_TTMSShahr,
              QStringLiteral("SELECT F2, F3 FROM Tbl_TTMS_Base WHERE F1 = 'Zone' AND F5 = ? ORDER BY F3"),
              {FieldBinder::fLookupKey(ComboBox_TTMSOstan).toString()});
}

void TaxLists::pShowDomain(int domain)
{
    vDomains->pShowDomain(domain);
}

void TaxLists::pValues(QStringList &columns, QVariantList &values) const
{
    columns << QStringLiteral("RefDomain") << QStringLiteral("TTMS_Ostan") << QStringLiteral("TTMS_Shahr")
            << QStringLiteral("KindId") << QStringLiteral("CategoryId");
    values << vDomains->fDomain() << fListKey(ComboBox_TTMSOstan) << fListKey(ComboBox_TTMSShahr)
           << fListKey(ComboBox_KindId) << fListKey(ComboBox_CategoryId);
}

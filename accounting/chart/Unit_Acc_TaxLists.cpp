#include "chart/Unit_Acc_TaxLists.h"

#include "chart/Unit_Acc_TaxListsData.h"
#include "forms/FieldBinder.h"

#include <QComboBox>

#include <functional>

namespace {
// Fills a list with the (key, title) rows read; the first entry is "none" with the key 0.
void pFillTaxList(QComboBox *box, const std::function<KeyNames()> &read)
{
    const QVariant kept = FieldBinder::fLookupKey(box);
    const QSignalBlocker blocker(box);
    box->clear();
    box->addItem(QString(), 0);
    for (const KeyName &row : read())
        box->addItem(row.name, row.key);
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
    pFillTaxList(ComboBox_Ostan, fAccTaxProvinces);
    pOpenDomains();
}

void TaxDomainLists::pOpenDomains()
{
    pFillTaxList(ComboBox_Domain,
                 [this] { return fAccTaxDomains(FieldBinder::fLookupKey(ComboBox_Ostan).toInt()); });
}

void TaxDomainLists::pShowDomain(int domain)
{
    int province = 0;
    if (domain != 0) province = fAccTaxDomainProvince(domain);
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
    pFillTaxList(ComboBox_KindId, fAccTaxPersonKinds);
    pFillTaxList(ComboBox_CategoryId, fAccTaxPersonCategories);
    pFillTaxList(ComboBox_TTMSOstan, fAccTaxSystemProvinces);
    vDomains->pOpen();
    pOpenTTMSCities();
}

void TaxLists::pOpenTTMSCities()
{
    pFillTaxList(ComboBox_TTMSShahr, [this] {
        return fAccTaxSystemCities(FieldBinder::fLookupKey(ComboBox_TTMSOstan).toString());
    });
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

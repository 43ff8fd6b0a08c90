#pragma once

// The tax lists that persons and companies share: the tax office's province and domain, the taxpayer
// system's province and city, and the person kind and category of the constants table. A domain and a city
// follow their province; nothing chosen is stored as null.

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>

class FieldBinder;
class QComboBox;
class QWidget;

// The tax office's province and domain alone: the domain list follows the province chosen; a domain is
// the key of Acc.Tbl_DefineFiscalDomain (RefDomain), 0 for none.
class TaxDomainLists : public QObject
{
    Q_OBJECT

public:
    // Makes the two lists on the form ("ComboBox_Ostan", "ComboBox_Domain").
    explicit TaxDomainLists(QWidget *form);

    QComboBox *ComboBox_Ostan;
    QComboBox *ComboBox_Domain;

    // Reads the provinces and the chosen province's domains. Throws SqlError.
    void pOpen();
    // Shows the stored tax domain with its province; 0 clears both. Throws SqlError.
    void pShowDomain(int domain);
    // The domain chosen, 0 when none.
    int fDomain() const;

private:
    void pOpenDomains();
};

class TaxLists : public QObject
{
    Q_OBJECT

public:
    // Makes the lists on the form and binds those stored as they are shown to the form's fields.
    TaxLists(QWidget *form, FieldBinder &fields);

    QComboBox *ComboBox_KindId;
    QComboBox *ComboBox_CategoryId;
    QComboBox *ComboBox_Ostan;
    QComboBox *ComboBox_Domain;
    QComboBox *ComboBox_TTMSOstan;
    QComboBox *ComboBox_TTMSShahr;

    // The buyer or seller kinds, stored as their position (KindPersona).
    static QStringList fKindPersonaCaptions();
    // Reads every list from the database. Throws SqlError.
    void pOpen();
    // Shows the stored tax domain with its province; 0 clears both. Throws SqlError.
    void pShowDomain(int domain);
    // The columns and values a save writes: RefDomain, TTMS_Ostan, TTMS_Shahr, KindId, CategoryId.
    void pValues(QStringList &columns, QVariantList &values) const;

private:
    void pOpenTTMSCities();
    TaxDomainLists *vDomains;
};

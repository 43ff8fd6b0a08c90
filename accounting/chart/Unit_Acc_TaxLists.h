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
    void pOpenDomains();
    void pOpenTTMSCities();
};

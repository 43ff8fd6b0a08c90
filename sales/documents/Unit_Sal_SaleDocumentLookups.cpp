// The sale document window's header lookups: the customer, warehouse, project and supplier by their typed
// codes, the customer's addresses or one-off buyer, the customer's groups, and the sale centres, methods and
// delivery sites offered.

#include "documents/Unit_Sal_SaleDocuments.h"

#include "controls/MyEdit.h"
#include "documents/Unit_Sal_HeaderPickers.h"
#include "documents/Unit_Sal_SaleDocumentTotals.h"
#include "documents/Unit_Sal_SaleDocumentWindowData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "master/Unit_Sal_CustomerAddress.h"
#include "master/Unit_Sal_OtherAddress.h"
#include "trade/Unit_Sal_TradeWidgets.h"

#include <QComboBox>

using TradeWidgets::fComboKey;
using TradeWidgets::pSetComboKey;

namespace {
// The row of a typed code in a header's pick list, read when the window opened and read again on a miss:
// the master data may have changed since (a customer put in a group, a warehouse right granted). A code
// still being typed, the start of a listed one, reads nothing again.
int fListRow(DataSet &list, const QString &field, const QString &code)
{
    for (int pass = 0; pass < 2; ++pass) {
        bool started = false;
        for (int r = 0; r < list.recordCount(); ++r) {
            const QString listed = list.valueAt(r, field).toString();
            if (listed == code) return r;
            started = started || listed.startsWith(code);
        }
        if (pass == 1 || started) break;
        list.close();
        list.open();
    }
    return -1;
}

// Fills a combo box from the rows, with an empty first entry.
void pFillCombo(QComboBox *box, const IdNames &rows)
{
    box->clear();
    box->addItem(QString(), 0);
    for (const IdName &row : rows)
        box->addItem(row.name, row.key);
}
} // namespace

void TForm_Sal_SaleDocuments::pFindCustomer()
{
    const int before = vRNCustomer;
    vRNCustomer = 0;
    MyEdit_CustomerName->clear();
    const QString code = MyEdit_CustomerCode->text().trimmed();
    try {
        if (!code.isEmpty() && !ADO_Customer.isOpen()) ADO_Customer.open();
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    try {
        if (const int r = fListRow(ADO_Customer, QStringLiteral("Code"), code); r >= 0) {
            vRNCustomer = ADO_Customer.valueAt(r, QStringLiteral("RecNo")).toInt();
            MyEdit_CustomerName->setText(ADO_Customer.valueAt(r, QStringLiteral("Name")).toString());
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    // An address is the customer's own: another customer's is dropped.
    if (vRNCustomer != before) vRefAddress = 0;
    if (!vCostCenter) pFilterGroupCustomer();
    Panel_Figures->pShowCustomerAccount();
}

void TForm_Sal_SaleDocuments::pInfoCustomer()
{
    if (vCostCenter || vRNCustomer == 0) return;
    int kind = 0;
    try {
        kind = fSalCustomerKind(vRNCustomer);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return;
    }
    if (kind == 2) {
        // The one-off buyer is the stored document's: a new one is asked for after its first save.
        const bool editing = fEditing() && !vNew && vRecNo > 0;
        TForm_Sal_OtherAddress other(this);
        other.pManageForm(vNew ? 0 : vRecNo, editing);
        other.pFetchAddress();
        fShowFormModal(other);
        if (editing) other.AclSaveExecute();
        return;
    }
    TForm_Sal_CustomerAddress addresses(this);
    addresses.ManageForm(QString::number(vRNCustomer), MyEdit_CustomerCode->text(),
                         MyEdit_CustomerName->text(), !fEditing());
    if (!addresses.CADO_BaseInfo()) return;
    addresses.vRefAddress = vRefAddress;
    fShowFormModal(addresses);
    if (fEditing() && addresses.vRefAddress > 0) vRefAddress = addresses.vRefAddress;
}

void TForm_Sal_SaleDocuments::pRefreshLookups(bool onlyActive)
{
    DBLookupCombo_SaleCenter->setProperty("onlyActive", onlyActive);
    const QVariantList keys{fComboKey(DBLookupCombo_SaleCenter), fComboKey(DBLookupCombo_SaleMethod),
                            fComboKey(DBLookupCombo_DeliverySite)};
    if (onlyActive) {
        // A document being entered offers what the save takes.
        using SaleHeaderPicks::Kind;
        const QList<std::pair<QComboBox *, Kind>> boxes{{DBLookupCombo_SaleCenter, Kind::SaleCenter},
                                                        {DBLookupCombo_SaleMethod, Kind::SaleMethod},
                                                        {DBLookupCombo_DeliverySite, Kind::DeliverySite}};
        for (int b = 0; b < boxes.size(); ++b) {
            pFillCombo(boxes[b].first, fSalHeaderPickRows(boxes[b].second, vRefProcess, vRefForm));
            pSetComboKey(boxes[b].first, keys[b]);
        }
        return;
    }
    pFillCombo(DBLookupCombo_SaleCenter, fSalSaleCenters());
    pFillCombo(DBLookupCombo_SaleMethod, fSalSaleMethods());
    pFillCombo(DBLookupCombo_DeliverySite, fSalDeliverySites());
    pSetComboKey(DBLookupCombo_SaleCenter, keys[0]);
    pSetComboKey(DBLookupCombo_SaleMethod, keys[1]);
    pSetComboKey(DBLookupCombo_DeliverySite, keys[2]);
}

void TForm_Sal_SaleDocuments::pFilterGroupCustomer()
{
    const QVariant kept = DBLookupComboBox_GroupCustomer->currentData();
    try {
        pFillCombo(DBLookupComboBox_GroupCustomer, fSalCustomerGroups(vRNCustomer));
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    const int at = DBLookupComboBox_GroupCustomer->findData(kept);
    DBLookupComboBox_GroupCustomer->setCurrentIndex(at > 0                                        ? at
                                                    : DBLookupComboBox_GroupCustomer->count() > 1 ? 1
                                                                                                  : 0);
}

void TForm_Sal_SaleDocuments::pFindCellar()
{
    vRNCellar = 0;
    MyEdit_CellarName->clear();
    const QString code = MyEdit_CellarCode->text().trimmed();
    if (code.isEmpty() || !ADO_Cellar.isOpen()) return;
    try {
        if (const int r = fListRow(ADO_Cellar, QStringLiteral("CodeCellar"), code); r >= 0) {
            vRNCellar = ADO_Cellar.valueAt(r, QStringLiteral("RecNo")).toInt();
            MyEdit_CellarName->setText(ADO_Cellar.valueAt(r, QStringLiteral("NameCellar")).toString());
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_SaleDocuments::pFindProject()
{
    vRNProject = 0;
    try {
        const auto found = SaleHeaderPicks::fFind(SaleHeaderPicks::Kind::Project, vRefProcess, vRefForm,
                                                  MyEdit_Project->text());
        if (found) vRNProject = found->recNo;
        // Without a contract the contract's name box shows the project's.
        if (vRNTreaty == 0) MyEdit_TreatyName->setText(found ? found->name : QString());
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void TForm_Sal_SaleDocuments::pFindSupplier()
{
    vSupplierPersona = vSupplierCompany = QVariant();
    MyEdit_SupplierName->clear();
    try {
        const auto found = SaleHeaderPicks::fFind(SaleHeaderPicks::Kind::Supplier, vRefProcess, vRefForm,
                                                  MyEdit_SupplierCode->text());
        if (!found) return;
        const SaleHeaderPicks::SupplierKeys keys = SaleHeaderPicks::fSupplierKeys(found->recNo);
        vSupplierPersona = keys.persona;
        vSupplierCompany = keys.company;
        MyEdit_SupplierName->setText(found->name);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

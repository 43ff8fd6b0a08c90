#include "documents/Unit_Sal_BasisDocuments.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_DataSetHelpers.h"
#include "data/Unit_Sql.h"
#include "documents/Unit_Sal_FullDes.h"
#include "documents/Unit_Sal_SaleDocuments.h"
#include "documents/Unit_Sal_SaleDocumentsData.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MultiList.h"
#include "forms/Unit_MyMsgDialog.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QComboBox>
#include <QVariant>

// The window's side of the basis: what narrows the list, the pick lists, the header taken.
class TSal_BasisPicker
{
public:
    static SaleBasisFilter fFilter(const TForm_Sal_SaleDocuments *w, bool rows)
    {
        SaleBasisFilter filter;
        filter.date = w->MyEdit_DocumentDate->text().trimmed();
        filter.party = w->vRNCustomer;
        filter.costCenter = w->vCostCenter;
        if (w->vForm.on(QStringLiteral("Cellar"))) filter.cellar = w->vRNCellar;
        if (rows) {
            // Rows join the header's seller and contract (documents without one when it has none).
            filter.seller = w->vRNSeller;
            filter.treaty = w->vRNTreaty;
        }
        filter.recNo = w->vTag == 1 ? w->vRecNo : 0;
        return filter;
    }

    static void pColumns(TForm_MultiList &list, const TForm_Sal_SaleDocuments *w, bool rows)
    {
        const auto add = [&](const char *field, const QString &caption, const char *width) {
            list.ColumnAdd(QLatin1String(field), caption, QLatin1String(width), QStringLiteral("Char"),
                           QStringLiteral("edNone"), QStringLiteral("100"));
        };
        list.ColumnClear();
        add("BasisNo", w->vPlace.formName, "80");
        if (rows) add("RowNo", QStringLiteral("رديف"), "40");
        add("DocumentDate", QStringLiteral("تاريخ"), "60");
        add("CodeFormal", w->vCaptionCode, "80");
        add("NameFormal", w->vCaptionName, "100");
        if (rows) {
            add("CodeCellar", QStringLiteral("کد انبار"), "40");
            add("NameCellar", QStringLiteral("عنوان انبار"), "120");
        }
        add("SaleCenterCode", QStringLiteral("مرکز فروش"), "120");
        if (rows) {
            add("CodeObject", QStringLiteral("کد کالا"), "70");
            add("NameObject", QStringLiteral("عنوان کالا"), "150");
            add("NameScruple", QStringLiteral("واحد سنجش"), "70");
            add("OpenQty", QStringLiteral("مانده"), "80");
            if (w->vShowAmounts) add("Rate", QStringLiteral("نرخ"), "80");
        }
    }

    // The chosen rows into the buffer, then the rows and totals shown again.
    static void pTake(TForm_Sal_SaleDocuments *w, const QList<int> &rows, const SaleBasisFilter &filter)
    {
        TSal_TradeRows *grid = w->Rows;
        grid->ADO_Exportation.checkBrowseMode();
        grid->pDropBlankRows();
        SaleBasis::fTakeRows(w->vRefProcess, w->vRefForm, rows, filter);
        pReOpenDataSet(grid->ADO_Exportation, QStringLiteral("AutoNumber"));
        grid->ADO_Exportation.last();
        w->pSumAmount();
    }

    static void pAdvertNo(TForm_Sal_SaleDocuments *w)
    {
        if (!w->fEditing()) return;
        const SaleBasisFilter filter = fFilter(w, true);
        TForm_MultiList list(w);
        pColumns(list, w, true);
        list.FormInit(SaleBasis::fRowsSql(), QStringLiteral("ليست ") + w->vPlace.formName, QString(),
                      SaleBasis::fRowsValues(w->vRefProcess, w->vRefForm, filter), true, 0, 10, false, true);
        list.ConfigForm(std::max(600, w->width() - 20));
        if (list.exec() != QDialog::Accepted) return;
        QList<int> rows;
        for (int recNo : list.fChosenRecNos()) {
            list.ADO_MultiList->setRecNo(recNo);
            rows << list.ADO_MultiList->value(QStringLiteral("DRecNo")).toInt();
        }
        if (rows.isEmpty()) return;
        pTake(w, rows, filter);
    }

    static void pSelectSalForm(TForm_Sal_SaleDocuments *w)
    {
        if (!w->fEditing()) return;
        // A basis form that keeps a warehouse gives the header its document's (the start form of another
        // process as much as an earlier form of this one); one that keeps none takes the header's.
        if (w->vForm.on(QStringLiteral("Cellar")) && w->vRNCellar == 0 && !w->vPlace.basisCellar &&
            w->vPlace.priorDocument >= 3000 && w->vPlace.priorDocument <= 3499) {
            pMsgError(
                QStringLiteral("انبار مورد نظر را انتخاب کنيد.\n"
                               "فرم «%1» که مبناي اين سند است انبار ندارد: انبار را در سربرگ همين سند "
                               "برگزينيد، يا در «فرآيند فروش» > «معرفي فرم فروش» فرم «%1» را برگزينيد و "
                               "در «تنظيمات» > «جزئيات بالاي فرم» «نوع موجودی» را تيک بزنيد.")
                    .arg(w->vPlace.formName));
            return;
        }
        SaleBasisFilter filter = fFilter(w, false);
        if (!SaleBasis::fHasDocuments(w->vRefProcess, w->vRefForm, filter)) {
            pMsgInfo(fNoBasisText(w));
            return;
        }
        TForm_MultiList list(w);
        pColumns(list, w, false);
        list.FormInit(SaleBasis::fDocumentsSql(), QStringLiteral("ليست ") + w->vPlace.formName, QString(),
                      SaleBasis::fRowsValues(w->vRefProcess, w->vRefForm, filter), false, 0, 10, false, true);
        if (list.exec() != QDialog::Accepted) return;
        const QList<int> chosen = list.fChosenRecNos();
        if (chosen.isEmpty()) return;
        list.ADO_MultiList->setRecNo(chosen.first());
        filter.basis = list.ADO_MultiList->value(QStringLiteral("RecNo")).toInt();
        const QString number = list.ADO_MultiList->value(QStringLiteral("BasisNo")).toString();
        pTakeHeader(w, filter.basis, number);
        // All its open rows, in their order, for the party the header now names.
        filter.party = w->vRNCustomer;
        const QList<int> rows = SaleBasis::fOpenRows(w->vRefProcess, w->vRefForm, filter);
        if (!rows.isEmpty()) pTake(w, rows, filter);
    }

    // Why the basis list would be empty: what narrows it, and for a return form standing in a sale process,
    // that delivered rows are not open there and where a return process is made.
    static QString fNoBasisText(const TForm_Sal_SaleDocuments *w)
    {
        const QString party = w->MyEdit_CustomerName->text().trimmed();
        QString text = QStringLiteral("هيچ «%1» با رديف باز%2 تا تاريخ %3 نيست.")
                           .arg(w->vPlace.formName,
                                party.isEmpty() ? QString() : QStringLiteral(" براي «%1»").arg(party),
                                w->MyEdit_DocumentDate->text().trimmed());
        if (w->vForm.text(QStringLiteral("IndexSpecial")).toInt() == 3 && w->vProcess.typeProcess != 2)
            text += QStringLiteral(
                        "\nبرگشت از فروش در فرآيند فروش «%1» تنها رديف هاي تحويل نشده «%2» را برمي گرداند؛ "
                        "براي برگشت کالاي تحويل شده در «فرآيند فروش» > «معرفي فرآيند» فرآيندي از نوع "
                        "«برگشت از فروش» با فرم شروع «%2» بسازيد و برگشت را در آن ثبت کنيد.")
                        .arg(w->vProcess.name, w->vPlace.formName);
        return text;
    }

    // A sale basis gives the new header its party, seller, contract, centre, method, site, receipt method,
    // warehouse, customer group, description, payment terms, delivery date, project, supplier and advance
    // payment (empty ones too); a warehouse basis only its number.
    static void pTakeHeader(TForm_Sal_SaleDocuments *w, int basis, const QString &number)
    {
        w->MyEdit_Form->setText(number);
        // The header names a sale basis document; a warehouse basis is named by the rows alone.
        if (w->vPlace.priorDocument < 3000 || w->vPlace.priorDocument > 3499) return;
        w->vRefPriorForm = basis;
        w->pFollowBasis();
        const std::optional<SaleBasisHeader> header = SaleBasis::fHeader(basis);
        if (!header) return;
        w->MyEdit_CustomerCode->setText(header->partyCode);
        w->pFindCustomer();
        w->vRNSeller = header->seller;
        w->vRNTreaty = header->treaty;
        w->MyEdit_TreatyCode->setText(header->treatyNo);
        const auto combo = [](QComboBox *box, int key) {
            const int at = box->findData(key);
            box->setCurrentIndex(at < 0 ? 0 : at);
        };
        combo(w->DBLookupCombo_SaleCenter, header->saleCenter);
        combo(w->DBLookupCombo_SaleMethod, header->saleMethod);
        combo(w->DBLookupCombo_DeliverySite, header->deliverySite);
        w->ComboBox_RcptMethod->setCurrentIndex(header->rcptMethod - 1);
        if (!header->cellarCode.isEmpty()) {
            w->MyEdit_CellarCode->setText(header->cellarCode);
            w->pFindCellar();
        }
        combo(w->DBLookupComboBox_GroupCustomer, header->customerGroup);
        // Its description, payment terms and delivery date, project, supplier and advance payment.
        if (auto *fullDes = w->findChild<TForm_Sal_FullDes *>())
            fullDes->pLoad(0, header->fullDes, header->recieptClause, header->deliveryDate);
        w->vRNProject = header->project;
        w->MyEdit_Project->setText(header->projectCode);
        w->vSupplierPersona = header->supplierPersona;
        w->vSupplierCompany = header->supplierCompany;
        w->MyEdit_SupplierCode->setText(header->supplierCode);
        w->MyEdit_SupplierName->setText(header->supplierName);
        w->MyEdit_PreAmount->setText(header->preAmount);
        w->pRowDefaults();
    }
};

void SaleBasis::pAdvertNo(TForm_Sal_SaleDocuments *window)
{
    try {
        TSal_BasisPicker::pAdvertNo(window);
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

void SaleBasis::pSelectSalForm(TForm_Sal_SaleDocuments *window)
{
    try {
        TSal_BasisPicker::pSelectSalForm(window);
    } catch (const SaleDocumentRefused &refused) {
        pMsgError(refused.text);
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
}

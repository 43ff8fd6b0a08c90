#include "reports/Unit_Clr_Reports.h"

#include "controls/Unit_FiscalPeriod.h"
#include "data/DataSet.h"
#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Access.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Main_Pivot.h"
#include "forms/Unit_MyMsgDialog.h"
#include "forms/Unit_WindowPlaces.h"

#include "reports/Unit_Clr_CardexPrice.h"
#include "reports/Unit_Clr_CellarPerusal.h"
#include "reports/Unit_Clr_InfoObject.h"
#include "reports/Unit_Clr_ObjectCircuit.h"
#include "reports/Unit_Clr_ReportCostcontractingMaterials.h"
#include "reports/Unit_Clr_ReportOrder.h"
#include "reports/Unit_Clr_ReportsData.h"
#include "reports/Unit_Clr_RequestObjectReport.h"
#include "reports/Unit_Clr_ReviewLines.h"
#include "reports/Unit_Special_ReportPivot.h"
#include "session/Unit_Main_PrintManagement.h"
#include "session/Unit_Main_PrintSetup.h"
#include "text/Unit_SolarCalendar.h"
#include <QComboBox>
#include <QDynamicPropertyChangeEvent>
#include <QLabel>
#include <QTimer>
#include <QToolBar>

namespace {
// The path's levels in the order of the filter type's fields.
// In the order of Clr.Typ_ReviewFilter's attributes.
const QStringList FilterLevels{"Kind",   "Cellar",     "Physical", "Object",   "BarCode",   "GObject",
                               "Formal", "CostCenter", "Project",  "Document", "SalGObject"};

// The analytic pivot report the warehouse, accounting and sales menus share. The menu's system code
// (vCodeSystem, set before the window is shown) chooses the sources offered: those of the pivot catalogue
// from the code up to its tens (10: 11 the warehouses, 12 the items, 13 the goods requests, 14 the
// documents, where it opens; 20: 21 the vouchers; 30: 31 the sale document rows). The stock card and the
// stock review belong to the warehouse alone; the system's review button opens the accounting's or the
// sales' review.
class TForm_Clr_ReportPivot : public TForm_Main_Pivot
{
public:
    explicit TForm_Clr_ReportPivot(QWidget *parent = nullptr)
        : TForm_Main_Pivot(14, QStringLiteral("گزارش تحليلي"), parent)
    {
        setObjectName(QStringLiteral("Form_Clr_ReportPivot"));
        Sources = new QComboBox(this);
        Sources->setObjectName(QStringLiteral("ComboBox_TypeReport"));
        Sources->setMinimumWidth(130);
        connect(Sources, &QComboBox::currentIndexChanged, this, [this] {
            if (Sources->currentIndex() >= 0) pSetReport(Sources->currentData().toInt());
        });
        ToolBar_Main->insertWidget(ToolBar_Main->actions().value(0), Sources);
        ToolBar_Main->insertWidget(ToolBar_Main->actions().value(0),
                                   new QLabel(QStringLiteral("نوع گزارش:"), this));
        AclCardex = fAddAction("AclCardex", QStringLiteral("کاردکس کالا"), [this] {
            TForm_Clr_CardexPrice card(this);
            card.exec();
        });
        AclPerusal = fAddAction("AclPerusal", QStringLiteral("مرور موجودي کالا"), [this] {
            if (fAccessDenied(QStringLiteral("مشاهده مرور"), 1274)) return;
            TForm_Clr_CellarPerusal review(this);
            review.exec();
        });
        // The accounting's review, where the accounting module is there: a window of its own beside the
        // pivot (a child of it, so the modal pivot does not block it); the sales review, modal.
        AclAccountPerusal = fAddAction("AclAccountPerusal", QStringLiteral("مرور  سيستم"), [this] {
            const bool sales = vSystem / 10 == 3;
            if (fAccessDenied(QStringLiteral("مشاهده مرور"), sales ? 3148 : 469)) return;
            QWidget *review = Registry::fCreateForm(sales ? QStringLiteral("TForm_Sal_SalePerusal")
                                                          : QStringLiteral("TForm_Acc_AccountPerusal"),
                                                    this)
                                  .form;
            if (!review) return;
            if (auto *dialog = qobject_cast<QDialog *>(review); sales && dialog) {
                fShowFormModal(*dialog);
                delete dialog;
                return;
            }
            review->setAttribute(Qt::WA_DeleteOnClose);
            pMakeChildWindow(review);
            review->show();
        });
        // The sale documents' rows print as they are, under their own template; no other source prints.
        AclPrintPreview = fAddAction("AclPrintPreview", QStringLiteral("چاپ"), [this] { pPrint(2); });
        AclPrintSetup = fAddAction("AclPrintSetup", QStringLiteral("طراحي"), [this] { pPrint(3); });
        connect(Sources, &QComboBox::currentIndexChanged, this, [this] { pPrintShown(); });
        ToolBar_Main->addActions({AclPrintPreview, AclPrintSetup, AclCardex, AclPerusal, AclAccountPerusal});
        pSetSystem(QStringLiteral("10"));
    }

protected:
    bool event(QEvent *e) override
    {
        if (e->type() == QEvent::DynamicPropertyChange &&
            static_cast<QDynamicPropertyChangeEvent *>(e)->propertyName() == "vCodeSystem")
            pSetSystem(property("vCodeSystem").toString());
        return TForm_Main_Pivot::event(e);
    }

private:
    void pSetSystem(const QString &code)
    {
        const int system = code.toInt();
        vSystem = system;
        const QSignalBlocker blocker(Sources);
        Sources->clear();
        try {
            for (const KeyName &source : fClrPivotSources(system, system / 10 * 10 + 9))
                Sources->addItem(source.name, source.key);
        } catch (const SqlError &e) {
            pMsgServerRefusal(e);
        }
        Sources->setCurrentIndex(qMax(0, Sources->findData(14)));
        // A system without sources pivots nothing rather than another system's rows.
        pSetReport(Sources->currentIndex() >= 0 ? Sources->currentData().toInt() : 0);
        const bool warehouse = system / 10 == 1;
        AclCardex->setVisible(warehouse);
        AclPerusal->setVisible(warehouse);
        pPrintShown();
        AclAccountPerusal->setVisible(
            (system / 10 == 2 && Registry::fHasForm(QStringLiteral("TForm_Acc_AccountPerusal"))) ||
            (system / 10 == 3 && Registry::fHasForm(QStringLiteral("TForm_Sal_SalePerusal"))));
    }

    void pPrintShown()
    {
        const bool shown = Sources->currentData().toInt() == 31;
        AclPrintPreview->setVisible(shown);
        AclPrintSetup->setVisible(shown);
    }

public:
    void pPrint(int mode)
    {
        if (Sources->currentData().toInt() != 31) return;
        const SqlStatement rows = fClrPivotDocumentsPrint(MyEdit_StartDate->text(), MyEdit_EndDate->text());
        pReportRows(this, mode, QStringLiteral("Rep_Sal_SaleDocumentsPivot"), windowTitle(), rows.sql,
                    rows.values);
    }

private:
    QComboBox *Sources;
    QAction *AclPrintPreview;
    QAction *AclPrintSetup;
    QAction *AclCardex;
    QAction *AclPerusal;
    QAction *AclAccountPerusal;
    int vSystem = 10;
};
} // namespace

QString fReviewFilterSql()
{
    QStringList places;
    for (const QString &level : FilterLevels)
        places << (level == QLatin1String("Kind") ? QStringLiteral("?::text[]") : QStringLiteral("?::int[]"));
    return QStringLiteral("ROW(%1)::Clr.Typ_ReviewFilter").arg(places.join(QStringLiteral(", ")));
}

QVariantList fReviewFilterValues(const ReviewPath &path)
{
    QVariantList values;
    for (const QString &level : FilterLevels)
        values << (path.contains(level) ? fSqlTextArray(path.value(level))
                                        : QVariant(QMetaType(QMetaType::QString)));
    return values;
}

DataSet *fReportWindow(TFormBase *form, const QString &name, const QString &caption, const QString &key)
{
    form->setObjectName(name);
    form->setWindowTitle(caption);
    form->setLayoutDirection(Qt::RightToLeft);
    auto *rows = new DataSet(form);
    rows->setFetchMode(DataSet::FetchMode::OnDemand);
    rows->setKeyFields({key});
    return rows;
}

bool fOpenReport(DataSet *rows, const QString &sql, const QVariantList &values)
{
    rows->close();
    rows->setSql(sql, values);
    try {
        rows->open();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    return true;
}

void pOpenCellarDocument(int kind, int recNo)
{
    if (kind <= 0 || recNo <= 0) return;
    Registry::fCallHook(QStringLiteral("TForm_Clr_CellarDocuments.pShowDocument"), {kind, recNo});
}

TFiscalPeriod *fReportPeriod(QWidget *parent)
{
    return new TFiscalPeriod(parent,
                             Session.FiscalYearStart.isEmpty()
                                 ? Session.TodaySolar.left(4) + QStringLiteral("/01/01")
                                 : Session.FiscalYearStart,
                             fReportEndDate());
}

void pRegisterWarehouseReports()
{
    Registry::pRegisterFormClass<TForm_Clr_CardexPrice>("TForm_Clr_CardexPrice");
    Registry::pRegisterFormClass<TForm_Clr_CellarPerusal>("TForm_Clr_CellarPerusal");
    Registry::pRegisterFormClass<TForm_Clr_BuyPerusal>("TForm_Clr_BuyPerusal");
    Registry::pRegisterFormClass<TForm_Clr_ReportPivot>("TForm_Clr_ReportPivot");
    Registry::pRegisterFormClass<TForm_Clr_ReportOrder>("TForm_Clr_ReportOrder");
    Registry::pRegisterFormClass<TForm_Clr_ObjectCircuit>("TForm_Clr_ObjectCircuit");
    Registry::pRegisterFormClass<TForm_Clr_RequestObjectReport>("TForm_Clr_RequestObjectReport");
    Registry::pRegisterFormClass<TForm_Clr_ReportCostcontractingMaterials>(
        "TForm_Clr_ReportCostcontractingMaterials");
    Registry::pRegisterFormClass<TFrmSpecial_ReportPivot>("TFrmSpecial_ReportPivot");
    pRegisterInfoObject();
}

void pRegisterWarehouseReportPrints()
{
    static const struct
    {
        int code;
        const char *formName;
        const char *caption;
    } templates[] = {
        {1014, "Rep_Clr_CardexValue", "کاردکس تعدادی کالا"},
        {1016, "Rep_Clr_CardexValueOne", "کاردکس تعدادی کالا"},
        {1017, "Rep_Clr_CardexValueTwo", "کاردکس تعدادی کالا"},
        // 1024 is the purchase request approval's already.
        {1031, "Rep_Clr_CardexPrice", "کاردکس ریالی کالا"},
        {1027, "Rep_Clr_CardexPriceOne", "کاردکس ریالی کالا"},
        {1028, "Rep_Clr_CardexPriceTwo", "کاردکس ریالی کالا"},
        {1029, "Rep_Clr_ProofPrice", "اثبات کاردکس"},
        {1600, "Rep_Clr_CellarPerusal", "مرور انبار"},
        {1601, "Rep_Clr_CellarPerusalShort", "مرور انبار"},
        {1602, "Rep_Clr_CellarCircuit", "گردش انبار"},
        {1603, "Rep_Clr_BuyPerusal", "مرور خريد"},
        {1604, "Rep_Clr_CarryAnalyze", "آناليز حمل"},
        {1605, "Rep_Clr_BuyCircuit", "گردش خرید"},
        {1606, "Rep_Clr_ReportOrder", "گزارش پيش بيني سفارش"},
        {1607, "Rep_Clr_ObjectCircuitCellar", "گردش کالا در انبار"},
        {1608, "Rep_Clr_ObjectCircuitDocument", "گردش کالا به تفکیک اسناد"},
        {1609, "Rep_Clr_RequestObjectReport", "گزارش درخواست کالا"},
        {1610, "Rep_Clr_ReportCostcontractingMaterials", "گزارش دستمزد و مواد تولیدات پیمانکار"},
        {1611, "Rep_Special_ReportPivot", "گزارش ویژگی"},
        {1612, "Rep_Special_ReportDocumentsPivot", "گردش اسناد ویژگی"},
        {1613, "Rep_Sal_SaleDocumentsPivot", "گزارش تحليلي"},
    };
    for (const auto &t : templates)
        pRegisterPrintForm(t.code, QString::fromUtf8(t.formName), QString::fromUtf8(t.caption));
}

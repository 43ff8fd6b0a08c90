#include "reports/Unit_Arm_AccountCircuit.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "vouchers/Unit_Acc_DocumentLines.h"
#include "vouchers/Unit_Arm_Document.h"

#include <QAction>
#include <QApplication>
#include <QMenu>

#include <utility>

const TCircuitLedger &fArmCircuitLedger()
{
    static const TCircuitLedger ledger{QStringLiteral("dbo.SP_Arm_TurnoverRows"),
                                       QStringLiteral("Tbl_Arm_TempAccountCircuit"),
                                       QStringLiteral("TForm_Arm_Document.ShowVoucher"),
                                       {{QStringLiteral("NameCompany"), QStringLiteral("عنوان شرکت")}},
                                       {{QStringLiteral("Fault"), QStringLiteral("پیوند کدینگ استاندارد")}},
                                       QStringLiteral("dbo.SP_Arm_TurnoverSort")};
    return ledger;
}

TForm_Arm_AccountCircuit::TForm_Arm_AccountCircuit(QWidget *parent)
    : TForm_Acc_AccountCircuit(parent, fArmCircuitLedger())
{
    setObjectName(QStringLiteral("Form_Arm_AccountCircuit"));
    // The consolidated turnover prints the turnover alone, on the group's own template.
    vPrintForm = QStringLiteral("Rep_Arm_AccountCircuit");
    const QList<QAction *> prints = PopupMenu_Print->actions();
    for (int i = 1; i < prints.size(); ++i)
        prints.at(i)->setVisible(false);
}

TForm_Arm_AccountCircuitOneArm::TForm_Arm_AccountCircuitOneArm(QWidget *parent)
    : TForm_Acc_AccountCircuit(parent, fArmCircuitLedger())
{
    setObjectName(QStringLiteral("Form_Arm_AccountCircuitOneArm"));
}

namespace {
// The review's request as the group's turnover engine (dbo.SP_Arm_TurnoverRows) takes it: everything that
// chooses the review's lines (period, restrictions, document and account kinds, special filter); the
// accounting ledger's own variants (budget, payroll, legal-book turnover) and the zero rows have no
// argument there and would make the call fail.
QVariantMap fGroupRequest(QVariantMap request)
{
    static const QStringList others{"p_no_zero",    "p_budget",     "p_payroll",
                                    "p_book_total", "p_budget_all", "p_start_year"};
    for (const QString &name : others)
        request.remove(name);
    return request;
}

// The one-company review's request for the session's company's lines alone.
QVariantMap fOneArmRequest(QVariantMap request)
{
    request = fGroupRequest(request);
    if (request.value(QStringLiteral("p_level")).toString() != QLatin1String("Company"))
        request.insert(QStringLiteral("p_companies"), QVariantList{Session.CompanyCode});
    return request;
}

} // namespace

const TDecompositionLedger &fArmDecompositionLedger()
{
    static const TDecompositionLedger ledger{QStringLiteral("dbo.SP_Arm_TurnoverRows"),
                                             QStringLiteral("TForm_Arm_Document.ShowVoucher"), false};
    return ledger;
}

bool TForm_Arm_AccountCircuit::pShowTurnover(QVariantMap request)
{
    return TForm_Acc_AccountCircuit::pShowTurnover(fGroupRequest(request));
}

bool TForm_Arm_AccountCircuitOneArm::pShowTurnover(QVariantMap request)
{
    // Whatever the review's entry, only the session's company's lines.
    return TForm_Acc_AccountCircuit::pShowTurnover(fOneArmRequest(request));
}

QVariantMap fGroupAnalysisRequest(const QVariantMap &request)
{
    QVariantMap analysis = fOneArmRequest(request);
    analysis.insert(QStringLiteral("p_analysis"), true);
    return analysis;
}

bool fShowGroupAnalysis(const QVariantMap &request, QWidget *parent)
{
    TForm_Acc_Decomposition form(parent, fArmDecompositionLedger());
    if (!form.pShowDecomposition(fGroupAnalysisRequest(request))) return false;
    fShowFormModal(form);
    return true;
}

bool fShowGroupVoucher(const QString &fiscalYear, int company, int documentNo, int row, QWidget *parent)
{
    // One voucher window at a time: an open one is closed first, after the question, and stays when it
    // refuses to close (an unsaved voucher the user keeps).
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *open = qobject_cast<TForm_Arm_Document *>(widget);
        if (!open || !open->isVisible()) continue;
        if (fMsgYesNo(QStringLiteral("صفحه سند حسابداری باز می باشد.") + QStringLiteral("\r   ") +
                      QStringLiteral("آیا صفحه سند حسابداری بسته شود؟")) != mrYes)
            return false;
        if (!open->close()) return false;
    }
    const QString year =
        std::exchange(Session.FiscalYearStart, fiscalYear.isEmpty() ? Session.FiscalYearStart : fiscalYear);
    const QString mode = std::exchange(Session.VoucherFormMode, QStringLiteral("0"));
    bool changed = false;
    {
        TForm_Arm_Document form(parent);
        form.pManageForm(QString::number(Session.CompanyCode));
        form.pShowOneVoucher();
        if (form.ADO_HeadDocument.locate({QStringLiteral("Company"), QStringLiteral("DocumentNo")},
                                         {company, documentNo})) {
            form.ADO_Exportation->locate({QStringLiteral("Row")}, {row});
            fShowFormModal(form);
            changed = form.vChanged;
        }
    }
    Session.FiscalYearStart = year;
    Session.VoucherFormMode = mode;
    return changed;
}

void pRegisterArmAccountCircuit()
{
    Registry::pRegisterFormClass<TForm_Arm_AccountCircuit>("TForm_Arm_AccountCircuit");
    Registry::pRegisterFormClass<TForm_Arm_AccountCircuitOneArm>("TForm_Arm_AccountCircuitOneArm");
    Registry::pRegisterHook(QStringLiteral("TForm_Arm_AccountCircuit.ShowTurnover"),
                            [](const QVariantList &a) {
                                TForm_Arm_AccountCircuit form(QApplication::activeWindow());
                                if (form.pShowTurnover(a.value(0).toMap())) form.exec();
                                return QVariant();
                            });
    Registry::pRegisterHook(QStringLiteral("TForm_Arm_AccountCircuitOneArm.ShowTurnover"),
                            [](const QVariantList &a) {
                                TForm_Arm_AccountCircuitOneArm form(QApplication::activeWindow());
                                if (form.pShowTurnover(a.value(0).toMap())) form.exec();
                                return QVariant();
                            });
    Registry::pRegisterHook(
        QStringLiteral("TForm_Arm_AccountPerusalOneArm.ShowDecomposition"), [](const QVariantList &a) {
            return QVariant(fShowGroupAnalysis(a.value(0).toMap(), QApplication::activeWindow()));
        });
    // A turnover line's voucher: {fiscal year, DocumentNo, Row, company}.
    Registry::pRegisterHook(QStringLiteral("TForm_Arm_Document.ShowVoucher"), [](const QVariantList &a) {
        return QVariant(fShowGroupVoucher(a.value(0).toString(), a.value(3).toInt(), a.value(1).toInt(),
                                          a.value(2).toInt(), QApplication::activeWindow()));
    });
}

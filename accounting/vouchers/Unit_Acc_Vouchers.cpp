#include "vouchers/Unit_Acc_Vouchers.h"

#include "data/Registry.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "data/Unit_Transactions.h"
#include "forms/Unit_Application.h"
#include "report/ReportEngine.h"
#include "vouchers/Unit_Acc_AuxilarySystem.h"
#include "vouchers/Unit_Acc_CloseAccount.h"
#include "vouchers/Unit_Acc_ConvertMoein.h"
#include "vouchers/Unit_Acc_CopyDocument.h"
#include "vouchers/Unit_Acc_DebrisLine.h"
#include "vouchers/Unit_Acc_DefineDocumentSpecies.h"
#include "vouchers/Unit_Acc_Document.h"
#include "vouchers/Unit_Acc_DocumentDefinite.h"
#include "vouchers/Unit_Acc_DocumentForPrint.h"
#include "vouchers/Unit_Acc_DocumentTotal.h"
#include "vouchers/Unit_Acc_ExcelToTSZ.h"
#include "vouchers/Unit_Acc_Main.h"
#include "vouchers/Unit_Acc_RelocationDocument.h"
#include "vouchers/Unit_Acc_ShowDocument.h"
#include "vouchers/Unit_Acc_SortDocument.h"
#include "vouchers/Unit_Acc_StartAndEndDocument.h"
#include "vouchers/Unit_Acc_TransferDocument.h"
#include "vouchers/Unit_DM_Accountancy.h"

#include <QApplication>
#include <QSqlQuery>

namespace {
Money fMoneyOf(const QVariant &value)
{
    return Money::fromText(value.toString()).value_or(Money());
}
} // namespace

SavedVoucher fSaveDocument(const VoucherToSave &v)
{
    // A new voucher's numbers stay taken until the commit: sent with it, the save holds them for no turn
    // of this client.
    const PgResult r = fExecCommitted(
        fDatabaseFor({}),
        QStringLiteral("SELECT RecNo, DocumentNo, AdvertNo, DaysNo, DocumentStateNo, Tot "
                       "FROM dbo.SP_Acc_SaveDocument(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?::jsonb, ?)"),
        {Session.CompanyCode, Session.UserCode, v.RecNo, v.FiscalYear, v.DocumentStateNo, v.SystemDocument,
         v.DocumentDate, v.IssuantID, v.CodeDocumentSpecies, v.Attach, v.RNArm, v.DocumentDes,
         v.Lines.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(QString::fromUtf8(v.Lines)),
         v.Selected ? 1 : 0});
    if (!r.ok()) throw SqlError(r.error());
    SavedVoucher saved;
    if (r.rows() > 0) {
        saved.RecNo = r.text(0, 0).toInt();
        saved.DocumentNo = r.text(0, 1).toInt();
        saved.AdvertNo = r.text(0, 2).toInt();
        saved.DaysNo = r.text(0, 3).toInt();
        saved.DocumentStateNo = r.text(0, 4).toInt();
        saved.Tot = fMoneyOf(r.text(0, 5));
    }
    return saved;
}

QList<VoucherLineAmounts> fVoucherLines(int recNo)
{
    QSqlQuery q = fOpenQuery(
        QStringLiteral(
            "SELECT DRecNo, Row, Debtor, Creditor, CurEqualRate, VDebtor, VCreditor "
            "FROM Tbl_Acc_DetailDocumentAccounting WHERE Company = ? AND RefRecNo = ? ORDER BY Row, DRecNo"),
        {Session.CompanyCode, recNo});
    QList<VoucherLineAmounts> lines;
    while (q.next())
        lines.append({q.value(0).toInt(), q.value(1).toInt(), fMoneyOf(q.value(2)), fMoneyOf(q.value(3)),
                      Decimal::fromText(q.value(4).toString()).value_or(Decimal()), fMoneyOf(q.value(5)),
                      fMoneyOf(q.value(6))});
    return lines;
}

QString fTakeVoucher(int recNo)
{
    QSqlQuery q = fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_TakeVoucher(?, ?, ?)"),
                             {Session.CompanyCode, recNo, Session.UserCode});
    if (!q.next() || q.isNull(0)) return {};
    return QStringLiteral("این سند در حال ویرایش توسط کاربر ") + q.value(0).toString() +
           QStringLiteral(" می باشد");
}

void pReleaseVouchers(int recNo)
{
    pExecSQL(QStringLiteral("SELECT dbo.SP_Acc_ReleaseVoucher(?, ?, ?)"),
             {Session.CompanyCode, Session.UserCode, recNo == 0 ? QVariant() : QVariant(recNo)});
}

void pDeleteVoucher(int recNo)
{
    fOpenQuery(QStringLiteral("SELECT dbo.SP_Acc_DeleteDocument(?, ?, ?)"),
               {Session.CompanyCode, Session.UserCode, recNo});
}

void pRegisterVoucherForms()
{
    Registry::pRegisterFormClass<TForm_Acc_DefineDocumentSpecies>("TForm_Acc_DefineDocumentSpecies");
    Registry::pRegisterFormClass<TForm_Acc_DocumentTotal>("TForm_Acc_DocumentTotal");
    Registry::pRegisterFormClass<TForm_Acc_ExportationDocumentTotal>("TForm_Acc_ExportationDocumentTotal");
    Registry::pRegisterFormClass<TForm_Acc_ViewDocumentTotal>("TForm_Acc_ViewDocumentTotal");
    Registry::pRegisterFormClass<TForm_Acc_DocumentChecking>("TForm_Acc_DocumentChecking");
    Registry::pRegisterFormClass<TForm_Acc_DocumentDefinite>("TForm_Acc_DocumentDefinite");
    Registry::pRegisterFormClass<TForm_Acc_ShowDocument>("TForm_Acc_ShowDocument");
    Registry::pRegisterFormClass<TForm_Acc_DocumentForPrint>("TForm_Acc_DocumentForPrint");
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_ShowDocument.ShowVoucher"),
                            [](const QVariantList &arguments) {
                                pShowVoucher(arguments.value(0).toString(), arguments.value(1).toInt());
                                return QVariant();
                            });
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_DocumentForPrint.pManagerForm"),
                            [](const QVariantList &arguments) {
                                QList<int> advertNos;
                                for (const QVariant &advertNo : arguments.value(1).toList())
                                    advertNos << advertNo.toInt();
                                pShowVoucherPrint(arguments.value(0).toString(), advertNos);
                                return QVariant();
                            });
    pRegisterDocumentForms();
    Registry::pRegisterFormClass<TForm_Acc_CloseAccount>("TForm_Acc_CloseAccount");
    Registry::pRegisterFormClass<TForm_Acc_ConvertMoein>("TForm_Acc_ConvertMoein");
    Registry::pRegisterFormClass<TForm_Acc_StartAndEndDocument>("TForm_Acc_StartAndEndDocument");
    // The menu's entry call of the two year-end windows: the window, then the tool and three group types.
    for (const char *name : {"TForm_Acc_CloseAccount", "TForm_Acc_ConvertMoein"})
        Registry::pRegisterHook(
            QLatin1String(name) + QStringLiteral(".pManagerForm"), [](const QVariantList &a) {
                if (auto *form = qobject_cast<TForm_Acc_CloseAccount *>(a.value(0).value<QObject *>()))
                    form->pManagerForm(a.value(1).toInt(), a.value(2).toInt(), a.value(3).toInt(),
                                       a.value(4).toInt());
                return QVariant();
            });
    Registry::pRegisterFormClass<TForm_Acc_RelocationDocument>("TForm_Acc_RelocationDocument");
    Registry::pRegisterFormClass<TForm_Acc_CopyDocument>("TForm_Acc_CopyDocument");
    pRegisterSortDocument();
    pRegisterDebrisLine();
    Registry::pRegisterFormClass<TForm_Acc_ExcelToTSZ>("TForm_Acc_ExcelToTSZ");
    Registry::pRegisterFormClass<TForm_Acc_AuxilarySystem>("TForm_Acc_AuxilarySystem");
    // The menu opens it through its class procedure: shown modally, then released.
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_AuxilarySystem.ShowForm"), [](const QVariantList &) {
        TForm_Acc_AuxilarySystem form(QApplication::activeWindow());
        fShowFormModal(form);
        return QVariant();
    });
    Registry::pRegisterFormClass<TForm_Acc_TransferDocument>("TForm_Acc_TransferDocument");
    // A pick list creates a definition window by its short name; only windows the module offers.
    for (const auto &f : TForm_Acc_Main::LoadableForms)
        if (Registry::fHasForm(QLatin1String(f.className)))
            Registry::pRegisterForm(QLatin1String(f.name), [f](QWidget *owner) {
                RegisteredForm made = Registry::fCreateForm(QLatin1String(f.className), owner);
                if (made.form) made.caption = QString::fromUtf8(f.caption);
                return made;
            });
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_Main.ConfigPrintTable"), [](const QVariantList &) {
        TForm_Acc_Main::ConfigPrintTable();
        return QVariant();
    });
    Registry::pRegisterHook(QStringLiteral("TForm_Acc_Main.ConfingPrint"), [](const QVariantList &arguments) {
        if (auto *report = arguments.value(0).value<ReportEngine *>())
            TForm_Acc_Main::ConfingPrint(*report, arguments.value(1).toInt(), arguments.value(2).toMap());
        return QVariant();
    });
    pRegisterAccountancyHooks();
}

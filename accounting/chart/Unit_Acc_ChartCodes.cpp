#include "chart/Unit_Acc_ChartCodes.h"
#include "chart/Unit_Acc_ChartCodesData.h"
#include "data/Unit_XlsxReader.h"
#include "forms/Unit_FileDialogs.h"

#include "controls/MyEdit.h"
#include "data/Session.h"
#include "forms/MyMsgDlg.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"

#include <QPlainTextEdit>

namespace {
// The legend the user closes by a double click, as its hint says.
class TLegendNote : public QPlainTextEdit
{
public:
    using QPlainTextEdit::QPlainTextEdit;

protected:
    void mouseDoubleClickEvent(QMouseEvent *) override { hide(); }
};

const QString Quote = QStringLiteral("\"");

// A row the server refused: the standard question whether the import goes on.
bool fAskGoOn(const QString &error)
{
    const QString question =
        QStringLiteral("مشکل زیر در جریان اجرای عملیات بوجود آمده است. برای ادامه \"بله\" و برای خاتمه  "
                       "\"خیر\" را انتخاب کنید : \"\r\n") +
        error + Quote;
    return fMsgYesNo(question) == mrYes;
}

} // namespace

QPlainTextEdit *fImportLegendNote(QWidget *parent)
{
    auto *note = new TLegendNote(parent);
    note->setObjectName(QStringLiteral("Memo_Help"));
    note->setReadOnly(true);
    note->setToolTip(QStringLiteral("برای بستن دو بار کلیک کنید"));
    note->setPlainText(QStringLiteral(
        "علامت * به معنای وجود ارتباط و - به معنای عدم وجود ارتباط می باشد!\n\nکد ماهیت حساب:\n     0-مهم "
        "نیست\n"
        "     1-بدهکار طی دوره\n     2-بستانکار طی دوره\n     3-بدهکار\n     4-بستانکار\n\nنوع مبادلات:\n"
        "     1-نقدی\n     2-غیر نقدی\n\nارتباط با خرید خدمات:\n     0- بدون ارتباط\n     1-خريد خدمات\n"
        "     2-ماليات ارزش افزوده خدمات\n     3-عوارض ارزش افزوده خدمات\n     4-ماليات تکليفي\n\n\n"
        "برای بستن دو بار کلیک کنید!!!"));
    note->hide();
    return note;
}

QString fTotalImportGuide()
{
    const QString rule(48, u'_');
    return QStringList{QStringLiteral("\t\t\"راهنمای خواندن اطلاعات از فایل اکسل\""),
                       QString(),
                       QString(),
                       QStringLiteral(" تعداد ستون های فایل اکسل  6 و شروع سطر داده ها از سطر 4 می باشد"),
                       rule,
                       QStringLiteral("ستون های فایل اکسل شامل: کد گروه حساب ، کد حساب کل ، عنوان حساب  کل، "
                                      "عنوان لاتین ، فعال، ماهیت حساب می باشد"),
                       rule,
                       QStringLiteral(",وارد کردن همه ستون ها جز عنوان لاتین الزامیست"),
                       rule,
                       QStringLiteral("کد گروه حساب را از جدول معرفی گروه حساب ها وارد کنید"),
                       QStringLiteral("فعال = 1   ، غیرفعال = 0"),
                       QStringLiteral("مهم نیست =0  ، بدهکار =1  ، بستانکار = 2"),
                       rule}
               .join(QStringLiteral("\r\n")) +
           QStringLiteral("\r\n");
}

void pTakeWholeCode(TMyEdit *box, int ownLength, int parentLength, std::function<QString()> parentCode)
{
    box->setMaxLength(ownLength + parentLength);
    QObject::connect(box, &QLineEdit::textEdited, box,
                     [box, ownLength, parentCode = std::move(parentCode)](const QString &text) {
                         if (text.size() <= ownLength) return;
                         const QString parent = parentCode();
                         if (!parent.isEmpty() && text.startsWith(parent))
                             box->setText(text.mid(parent.size()));
                     });
}

bool fReadChosenWorkbook(QWidget *parent, const QString &title, const QString &path, XlsxWorkbook &book)
{
    const QString file = path.isEmpty() ? fOpenFileDialog(parent, title, FileFilter::fWorkbook()) : path;
    if (file.isEmpty()) return false;
    QString error;
    if (!fReadXlsx(file, book, error) || book.sheets.isEmpty()) {
        pMsgError(QStringLiteral("خطا در خواندن فایل اکسل"));
        return false;
    }
    return true;
}

ChartImportResult fImportTotals(const XlsxSheet &sheet)
{
    return fAccImportTotalRows(sheet, fAskGoOn);
}

ChartImportResult fImportMoeins(const XlsxSheet &sheet, const QString &totalCode, bool &layoutOk)
{
    return fAccImportMoeinRows(sheet, totalCode, layoutOk, fAskGoOn);
}

void pShowImportResult(const ChartImportResult &result)
{
    if (!result.committed) return;
    if (result.errors.isEmpty()) {
        Form_MyMsgDialog()->MyDialog(QStringLiteral("اطلاعات با موفقیت وارد سیستم شد"), {}, {},
                                     QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                     TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
        return;
    }
    Form_MyMsgDialog()->MyDialog({}, QStringLiteral("عملیات ورود اطلاعات با خطاهایی همراه بوده است"),
                                 result.errors.join(QStringLiteral("\r\n")),
                                 QString::number(Session.UserCode), QString::number(Session.CompanyCode),
                                 TypeAlarm::msgError, TypeBtn::BtnOk | TypeBtn::BtnMore, false);
}

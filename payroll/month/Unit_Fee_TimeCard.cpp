#include "month/Unit_Fee_TimeCard.h"

#include "controls/Unit_WindowAction.h"
#include "data/Session.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_FileDialogs.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "month/Unit_Fee_SetupTimeCard.h"
#include "month/Unit_Fee_TimeCardData.h"
#include "month/Unit_Fee_TimeCardFiles.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QTabWidget>
#include <QTableWidget>
#include <QToolBar>
#include <QVBoxLayout>

TForm_Fee_TimeCard::TForm_Fee_TimeCard(int year, int month, int employee, int insurance, QWidget *parent)
    : QDialog(parent), m_year(year), m_month(month), m_employee(employee), m_insurance(insurance)
{
    setObjectName(QStringLiteral("Form_Fee_TimeCard"));
    setWindowTitle(QStringLiteral("خواندن فايل"));
    setLayoutDirection(Qt::RightToLeft);
    AclOpenFile = fWindowAction(this, "AclOpenFile", QStringLiteral("خواندن فايل"), {}, [] {});
    ToolButton_Excel = fWindowAction(this, "ToolButton_Excel", QStringLiteral("خواندن از اکسل"), {}, [] {});
    AclOk = fWindowAction(this, "AclOk", QStringLiteral("تاييد"), Qt::Key_F2, [] {});
    AclExit = fWindowAction(this, "AclExit", QStringLiteral("خروج"), Qt::Key_Escape, [] {});
    PageControl = new QTabWidget(this);
    PageControl->setObjectName(QStringLiteral("PageControl"));

    auto *bar = new QToolBar(this);
    bar->addActions({AclOpenFile, ToolButton_Excel, AclOk, AclExit});
    bar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    auto *head = new QHBoxLayout;
    head->addWidget(new QLabel(QStringLiteral("نام برنامه : علم و صنعت"), this));
    head->addStretch();
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(bar);
    layout->addLayout(head);
    layout->addWidget(PageControl, 1);
    resize(900, 600);
    AclOk->setEnabled(false);

    connect(AclOpenFile, &QAction::triggered, this, [this] {
        const QString path = fOpenFileDialog(
            this, QStringLiteral("خواندن فايل"),
            FileFilter::fEntry(QStringLiteral("فایل متنی"), QStringLiteral("*.txt *.csv *.dat")) +
                QStringLiteral(";;") + FileFilter::fAllFiles());
        if (!path.isEmpty()) fReadFile(path);
    });
    connect(ToolButton_Excel, &QAction::triggered, this, [this] {
        const QStringList paths =
            fOpenFilesDialog(this, QStringLiteral("خواندن از اکسل"), FileFilter::fWorkbook());
        if (paths.isEmpty()) return;
        if (paths.size() > TForm_Fee_TimeCardFiles::MaxFiles)
            return pMsgError(QStringLiteral("حداکثر ") + QString::number(TForm_Fee_TimeCardFiles::MaxFiles) +
                             QStringLiteral(" فایل در یک بار خوانده می شود."));
        fReadWorkbooks(paths, TForm_Fee_TimeCardFiles::ShowForm(paths, this));
    });
    connect(AclOk, &QAction::triggered, this, &TForm_Fee_TimeCard::AclOkExecute);
    connect(AclExit, &QAction::triggered, this, &QDialog::close);
}

std::optional<QList<TTimeCardRow>> TForm_Fee_TimeCard::fReadRows(const QString &path, int templateNo)
{
    const bool workbook = path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive);
    TTimeCardTemplate tpl;
    try {
        const TTimeCardTemplateData data = fReadTimeCardTemplate(workbook ? templateNo : 0);
        tpl = workbook ? data.fForWorkbook() : data.fForText();
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return std::nullopt;
    }
    if (std::none_of(tpl.fields.cbegin(), tpl.fields.cend(),
                     [](const TTimeCardField &f) { return f.fieldName == u"MachineNo"; })) {
        pMsgError(QStringLiteral("در قالب، کد کارت خوان فعال و مکان آن تعیین نشده است."));
        return std::nullopt;
    }
    QList<TTimeCardRow> rows;
    if (workbook) {
        QString error;
        if (!fReadTimeCardWorkbook(tpl, path, rows, error)) {
            pMsgError(QStringLiteral("خطا در خواندن فایل اکسل") + u'\n' + QFileInfo(path).fileName() + u'\n' +
                      error);
            return std::nullopt;
        }
    } else {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly)) {
            pMsgError(QStringLiteral("فایل ") + path + QStringLiteral(" خوانده نشد."));
            return std::nullopt;
        }
        rows = fReadTimeCardText(tpl, QString::fromUtf8(file.readAll()));
    }
    m_files << rows;
    pAddPage(QFileInfo(path).fileName(), tpl, rows);
    return rows;
}

void TForm_Fee_TimeCard::pReadStarted()
{
    AclOpenFile->setEnabled(false);
    ToolButton_Excel->setEnabled(false);
}

bool TForm_Fee_TimeCard::fReadFile(const QString &path, int templateNo)
{
    const std::optional<QList<TTimeCardRow>> rows = fReadRows(path, templateNo);
    if (!rows) return false;
    pReadStarted();
    AclOk->setEnabled(!rows->isEmpty());
    if (path.endsWith(QStringLiteral(".xlsx"), Qt::CaseInsensitive))
        pMsgInfo(QStringLiteral("فایل با موفقیت درج شد"));
    return true;
}

int TForm_Fee_TimeCard::fReadWorkbooks(const QStringList &paths, const QList<int> &templates)
{
    pReadStarted();
    int read = 0;
    bool anyRow = false;
    for (int i = 0; i < paths.size(); ++i)
        if (const auto rows = fReadRows(paths[i], templates.value(i))) {
            ++read;
            anyRow = anyRow || !rows->isEmpty();
        }
    AclOk->setEnabled(anyRow);
    if (read > 0) pMsgInfo(QStringLiteral("فایل با موفقیت درج شد"));
    return read;
}

void TForm_Fee_TimeCard::pAddPage(const QString &title, const TTimeCardTemplate &tpl,
                                  const QList<TTimeCardRow> &rows)
{
    QStringList names, captions;
    for (const TTimeCardField &field : tpl.fields) {
        names << fTimeCardColumns(field);
        if (field.type == 2)
            captions << field.caption + QStringLiteral("(H)") << field.caption + QStringLiteral("(S)");
        else
            captions << field.caption;
    }
    auto *grid = new QTableWidget(int(rows.size()), int(names.size()), PageControl);
    grid->setObjectName(QStringLiteral("MyDBGrid_TimeCard"));
    grid->setHorizontalHeaderLabels(captions);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->horizontalHeader()->setDefaultSectionSize(80);
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < names.size(); ++c) {
            auto *item = new QTableWidgetItem(rows[r].value(names[c]));
            item->setTextAlignment(Qt::AlignCenter);
            grid->setItem(r, c, item);
        }
    PageControl->setCurrentIndex(PageControl->addTab(grid, title));
}

std::optional<QStringList> TForm_Fee_TimeCard::fTransfer()
{
    QJsonArray cards;
    for (int file = 0; file < m_files.size(); ++file)
        for (const TTimeCardRow &row : std::as_const(m_files[file]))
            cards.append(QJsonObject{{QStringLiteral("MachineNo"), row.value(QStringLiteral("MachineNo"))},
                                     {QStringLiteral("File"), file + 1},
                                     {QStringLiteral("Items"), fTimeCardItems(row)}});
    QStringList lines;
    try {
        for (const TTimeCardRefusal &card : fImportTimeCards(m_year, m_month, m_employee, m_insurance, cards))
            lines << QStringLiteral("کد کارت ") + card.machineNo +
                         (card.person.isEmpty() ? QString()
                                                : QStringLiteral(" (پرسنل ") + card.person + u')') +
                         QStringLiteral(" : ") + card.reason;
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return std::nullopt;
    }
    return lines;
}

void TForm_Fee_TimeCard::AclOkExecute()
{
    const std::optional<QStringList> result = fTransfer();
    if (!result) return;
    const QStringList &lines = *result;
    AclOk->setEnabled(false);
    if (lines.isEmpty()) return pMsgInfo(QStringLiteral("اطلاعات با موفقیت دریافت شد."));
    Form_MyMsgDialog()->MyDialog(
        QStringLiteral("نتیجه عملیات") + u'\n' + QStringLiteral("اطلاعات این کارتها ثبت نشد:") + u'\n' +
            lines.join(u'\n'),
        {}, {}, QString::number(Session.UserCode), QString::number(Session.CompanyCode),
        TypeAlarm::msgInformation, TypeBtn::BtnOk, false);
}

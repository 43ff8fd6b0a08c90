#include "month/Unit_Fee_TimeCardFiles.h"

#include "data/Unit_Sql.h"
#include "forms/Unit_Application.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "month/Unit_Fee_SetupTimeCard.h"
#include "month/Unit_Fee_TimeCardData.h"

#include <QDialogButtonBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>

TForm_Fee_TimeCardFiles::TForm_Fee_TimeCardFiles(const QStringList &files, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("Form_Fee_TimeCardFiles"));
    setWindowTitle(QStringLiteral("تعيين قالب فايلهاي انتخاب شده"));
    setLayoutDirection(Qt::RightToLeft);
    auto *rows = new QWidget(this);
    auto *grid = new QGridLayout(rows);
    for (int i = 0; i < files.size(); ++i) {
        auto *name = new QLabel(QStringLiteral(" نام فایل : ") + QFileInfo(files[i]).fileName(), rows);
        name->setToolTip(files[i]);
        auto *title = new QLineEdit(rows);
        title->setReadOnly(true);
        title->setObjectName(QStringLiteral("Edit_TemplateName%1").arg(i + 1));
        auto *number = new QSpinBox(rows);
        number->setObjectName(QStringLiteral("Edit_Template%1").arg(i + 1));
        number->setRange(0, 255);
        grid->addWidget(name, i, 0);
        grid->addWidget(new QLabel(QStringLiteral(" عنوان قالب : "), rows), i, 1);
        grid->addWidget(title, i, 2);
        grid->addWidget(new QLabel(QStringLiteral(" قالب : "), rows), i, 3);
        grid->addWidget(number, i, 4);
        grid->setRowMinimumHeight(i, 30);
        Edit_Templates << number;
        Edit_TemplateNames << title;
        connect(number, &QSpinBox::valueChanged, this, [this, i] { pShowTemplate(i); });
    }
    auto *scroll = new QScrollArea(this);
    scroll->setWidget(rows);
    scroll->setWidgetResizable(true);
    // Up to five files in sight at once; more scroll.
    scroll->setMinimumHeight(rows->sizeHint().height() / std::max<int>(1, files.size()) *
                                 std::min<int>(5, std::max<int>(1, files.size())) +
                             2 * scroll->frameWidth());
    ListBox_Columns = new QListWidget(this);
    ListBox_Columns->setObjectName(QStringLiteral("ListBox_Columns"));
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(QStringLiteral("تاييد"));
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(scroll, 1);
    layout->addWidget(ListBox_Columns);
    layout->addWidget(buttons);
    // The files besides the column panel, within the screen.
    resize(640, std::min(scroll->minimumHeight() + 260, 700));
    if (!files.isEmpty()) pShowTemplate(0);
}

QList<int> TForm_Fee_TimeCardFiles::ShowForm(const QStringList &files, QWidget *parent)
{
    TForm_Fee_TimeCardFiles form(files, parent);
    fShowFormModal(form);
    return form.fTemplates();
}

QList<int> TForm_Fee_TimeCardFiles::fTemplates() const
{
    QList<int> numbers;
    for (const QSpinBox *number : Edit_Templates)
        numbers << number->value();
    return numbers;
}

void TForm_Fee_TimeCardFiles::pShowTemplate(int row)
{
    if (row < 0 || row >= Edit_Templates.size()) return;
    ListBox_Columns->clear();
    TTimeCardTemplateData data;
    try {
        data = fReadTimeCardTemplate(Edit_Templates[row]->value());
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return;
    }
    Edit_TemplateNames[row]->setText(data.name);
    QList<TTimeCardTemplateRow> placed;
    for (const TTimeCardTemplateRow &r : std::as_const(data.rows))
        if (r.field.excelColumn != 0) placed << r;
    std::stable_sort(placed.begin(), placed.end(),
                     [](const TTimeCardTemplateRow &a, const TTimeCardTemplateRow &b) {
                         return a.field.excelColumn < b.field.excelColumn;
                     });
    for (const TTimeCardTemplateRow &r : std::as_const(placed))
        ListBox_Columns->addItem(QStringLiteral(" در ستون ") + QString::number(r.field.excelColumn) +
                                 QStringLiteral(" فیلد ") + r.field.caption);
}

#include "reports/Unit_Clr_Severance.h"

#include "Unit_Clr_Settings.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Main_ExportTo.h"
#include "forms/Unit_MyMsgDialog.h"
#include "text/Money.h"
#include "text/Unit_Numbers.h"

#include <QAction>
#include <QBoxLayout>
#include <QGroupBox>
#include <QMap>
#include <QRadioButton>
#include <QSqlQuery>
#include <QToolBar>

namespace {
const QList<std::pair<const char *, const char *>> ColumnKinds{
    {"Kind", "نوع انبار"},   {"Cellar", "انبار"}, {"Object", "کالا"}, {"Formal", "طرف مقابل"},
    {"Document", "نوع سند"}, {"Day", "روزانه"},   {"Month", "ماهانه"}};
}

TForm_Clr_Severance::TForm_Clr_Severance(const QString &level, const ReviewPath &path,
                                         const QStringList &taken, const QString &start, const QString &end,
                                         int source, QWidget *parent)
    : TFormBase(parent), vLevel(level), vPath(path), vStart(start), vEnd(end), vSource(source)
{
    setObjectName(QStringLiteral("Form_Clr_Severance"));
    setWindowTitle(QStringLiteral("گزارش به تفکيک"));
    setLayoutDirection(Qt::RightToLeft);
    pBrowseOnly();
    auto *columns = new QGroupBox(QStringLiteral("انتخاب ستون"), this);
    auto *columnLayout = new QVBoxLayout(columns);
    for (const auto &[key, caption] : ColumnKinds) {
        auto *button = new QRadioButton(QString::fromUtf8(caption), columns);
        button->setProperty("column", QLatin1String(key));
        // The review's own level and those on its path are no column.
        button->setEnabled(!taken.contains(QLatin1String(key)));
        RadioButton_Columns << button;
        columnLayout->addWidget(button);
    }
    for (QRadioButton *button : RadioButton_Columns)
        if (button->isEnabled()) {
            button->setChecked(true);
            break;
        }
    auto *figure = new QGroupBox(QStringLiteral("نمايش"), this);
    auto *figureLayout = new QVBoxLayout(figure);
    RadioButton_Value = new QRadioButton(QStringLiteral("مقدار"), figure);
    RadioButton_Price = new QRadioButton(QStringLiteral("ريال"), figure);
    RadioButton_Value->setChecked(true);
    RadioButton_Price->setEnabled(source == 3);
    figureLayout->addWidget(RadioButton_Value);
    figureLayout->addWidget(RadioButton_Price);
    auto *form = new QGroupBox(QStringLiteral("نمايش"), this);
    auto *formLayout = new QVBoxLayout(form);
    RadioButton_Circuit = new QRadioButton(QStringLiteral("گردش"), form);
    RadioButton_Debris = new QRadioButton(QStringLiteral("مانده"), form);
    RadioButton_Debris->setChecked(true);
    formLayout->addWidget(RadioButton_Circuit);
    formLayout->addWidget(RadioButton_Debris);
    QAction *exportTo =
        fAddAction("AclExportTo", QStringLiteral("ارسال به اکسل"), [this] { AclExportToExecute(); });
    AclExit->setText(QStringLiteral("خروج"));
    auto *toolBar = new QToolBar(this);
    toolBar->addActions({exportTo, AclExit});
    auto *options = new QHBoxLayout;
    options->addWidget(columns);
    options->addWidget(figure);
    options->addWidget(form);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(toolBar);
    layout->addLayout(options);
}

QString TForm_Clr_Severance::fColumn() const
{
    for (QRadioButton *button : RadioButton_Columns)
        if (button->isChecked()) return button->property("column").toString();
    return {};
}

bool TForm_Clr_Severance::fBuild()
{
    vTable.clear();
    QVariantList values = QVariantList{vLevel} + fReviewFilterValues(vPath);
    values << vStart << vEnd << vSource << fColumn() << ClrSession.ClrLenKind;
    const bool price = RadioButton_Price->isChecked(), circuit = RadioButton_Circuit->isChecked();
    // Rows in the server's order; columns in the keys' order, each key with its title.
    QList<QStringList> rows;
    QHash<QString, int> rowIndex;
    QMap<QString, QString> keys;
    QHash<QString, std::pair<Money, Money>> cells;
    bool units = false;
    try {
        QSqlQuery q = fOpenQuery(
            QStringLiteral(
                "SELECT RecNo, Code, Name, NameScruple, ColKey, ColTitle, ImportValue::text, "
                "ImportPrice::text, ExportValue::text, ExportPrice::text FROM Clr.Fun_Severance(?, %1, "
                "?, ?, ?, ?, ?)")
                .arg(fReviewFilterSql()),
            values);
        while (q.next()) {
            const QString row = q.value(0).toString(), key = q.value(4).toString();
            if (!rowIndex.contains(row)) {
                rowIndex.insert(row, int(rows.size()));
                rows << QStringList{q.value(1).toString(), q.value(2).toString(), q.value(3).toString()};
                units = units || !q.value(3).toString().isEmpty();
            }
            keys.insert(key, q.value(5).toString());
            cells.insert(row + QChar(0x1F) + key, {fStrToMoney(q.value(price ? 7 : 6).toString()),
                                                   fStrToMoney(q.value(price ? 9 : 8).toString())});
        }
    } catch (const SqlError &e) {
        pMsgServerRefusal(e);
        return false;
    }
    QStringList headers{QStringLiteral("کد"), QStringLiteral("عنوان")};
    if (units) headers << QStringLiteral("واحد سنجش");
    const int fixed = int(headers.size());
    for (const QString &title : keys)
        if (circuit)
            headers << title + QStringLiteral(" - وارده") << title + QStringLiteral(" - صادره");
        else
            headers << title;
    vTable.setColumnCount(int(headers.size()));
    vTable.setHorizontalHeaderLabels(headers);
    for (auto it = rowIndex.cbegin(); it != rowIndex.cend(); ++it) {
        const int r = it.value();
        for (int c = 0; c < fixed; ++c)
            vTable.setItem(r, c, new QStandardItem(rows.at(r).value(c)));
        int c = fixed;
        for (auto k = keys.cbegin(); k != keys.cend(); ++k) {
            const auto cell = cells.value(it.key() + QChar(0x1F) + k.key());
            if (circuit) {
                vTable.setItem(r, c++, new QStandardItem(cell.first.toString()));
                vTable.setItem(r, c++, new QStandardItem(cell.second.toString()));
            } else {
                vTable.setItem(r, c++, new QStandardItem((cell.first - cell.second).toString()));
            }
        }
    }
    return true;
}

void TForm_Clr_Severance::AclExportToExecute()
{
    if (!fExcelExportAllowed(this, windowTitle()) || !fBuild()) return;
    auto *export_ = new TForm_Main_ExportTo(this);
    export_->setAttribute(Qt::WA_DeleteOnClose);
    export_->ADOExportGridPivot(&vTable, QStringLiteral("گزارش به تفکیک"), QStringLiteral("گزارش به تفکیک"));
    export_->show();
}

#include "invoices/Unit_Buy_InfoObject.h"

#include "controls/MyEdit.h"
#include "data/DataSet.h"
#include "data/Unit_Sql.h"
#include "forms/Unit_Messages.h"
#include "forms/Unit_MyMsgDialog.h"
#include "invoices/Unit_Buy_BuyDailyDocuments.h"
#include "invoices/Unit_Buy_InfoObjectData.h"
#include "reports/Unit_Clr_CardexPrice.h"
#include "trade/Unit_Sal_TradeRows.h"

#include <QAction>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QToolBar>
#include <QVBoxLayout>

namespace {
const char *const Columns[] = {"ابتداي دوره",         "وارده ها",
                               "اماني ديگران نزد ما", "صادره ها",
                               "اماني ما نزد ديگران", "  مانده پايان   دوره"};
const char *const Names[] = {"Start", "Import", "ImpTrust", "Export", "ExpTrust", "Debris"};

QString fFigure(const QVariant &value)
{
    if (value.isNull()) return {};
    return QString::number(value.toDouble(), 'f', 4).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}
} // namespace

TForm_Buy_InfoObject::TForm_Buy_InfoObject(QWidget *parent, int object, const QString &code,
                                           const QString &name, int priScruple, int forScruple, int cellar)
    : QDialog(parent), vRNObject(object), vRNCellar(cellar), vCodeObject(code)
{
    setObjectName(QStringLiteral("Form_Buy_InfoObject"));
    setLayoutDirection(Qt::RightToLeft);
    setWindowTitle(QStringLiteral("گردش کالا"));
    QString priName, forName, cellarName;
    try {
        const BuyInfoNames names = fBuyInfoNames(priScruple, forScruple, cellar);
        priName = names.priScruple;
        forName = names.forScruple;
        vCodeCellar = names.codeCellar;
        cellarName = names.nameCellar;
    } catch (const SqlError &error) {
        pMsgSqlError(error);
    }
    auto *grid = new QGridLayout;
    const auto readOnly = [this](const QString &objectName, const QString &text) {
        auto *edit = new TMyEdit(this);
        edit->setObjectName(objectName);
        edit->setReadOnly(true);
        edit->setText(text);
        return edit;
    };
    MyEdit_CodeObject = readOnly(QStringLiteral("MyEdit_CodeObject"), code);
    MyEdit_CodeCellar = readOnly(QStringLiteral("MyEdit_CodeCellar"), vCodeCellar);
    grid->addWidget(new QLabel(QStringLiteral("کالا"), this), 0, 0);
    grid->addWidget(MyEdit_CodeObject, 0, 1);
    grid->addWidget(readOnly(QStringLiteral("MyEdit_NameObject"), name), 0, 2, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("انبار"), this), 1, 0);
    grid->addWidget(MyEdit_CodeCellar, 1, 1);
    grid->addWidget(readOnly(QStringLiteral("MyEdit_NameCellar"), cellarName), 1, 2, 1, 3);
    for (int c = 0; c < 6; ++c)
        grid->addWidget(new QLabel(QString::fromUtf8(Columns[c]), this), 2, c + 2, Qt::AlignCenter);
    const QString rowTitles[] = {QStringLiteral("در سـطـح انـبــار"), QStringLiteral("در سـطـح انـبــار"),
                                 QStringLiteral("در سطح شرکت"), QStringLiteral("در سطح شرکت")};
    for (int r = 0; r < 4; ++r) {
        grid->addWidget(new QLabel(rowTitles[r], this), r + 3, 0);
        grid->addWidget(new QLabel(r % 2 == 0 ? priName : forName, this), r + 3, 1);
    }
    for (int tag = 1; tag <= 24; ++tag) {
        const int column = (tag - 1) / 4;
        const int row = (tag - 1) % 4;
        TMyEdit *edit =
            readOnly(QStringLiteral("MyEdit_%1%2").arg(QLatin1String(Names[column])).arg(row + 1), {});
        edit->setProperty("Tag", tag);
        edit->installEventFilter(this);
        grid->addWidget(edit, row + 3, column + 2);
        vFigures << edit;
    }
    (new QVBoxLayout(this))->addLayout(grid);
    resize(900, 220);
}

bool TForm_Buy_InfoObject::pShowFigures()
{
    try {
        for (const BuyItemFlowLine &flow : fBuyItemFlow(vRNObject, vRNCellar)) {
            if (flow.line < 1 || flow.line > 4) continue;
            for (int c = 0; c < 6; ++c)
                vFigures[c * 4 + flow.line - 1]->setText(fFigure(flow.figures.value(c)));
        }
    } catch (const SqlError &error) {
        pMsgSqlError(error);
        return false;
    }
    return true;
}

void TForm_Buy_InfoObject::pFigureClicked(int tag)
{
    if (tag < 1 || tag > 24) return;
    const QString figure = vFigures[tag - 1]->text();
    if (tag < 21 && (figure.isEmpty() || figure.toDouble() == 0)) return;
    const bool cellarRow = tag % 4 == 1 || tag % 4 == 2;
    const bool mainUnit = tag % 4 == 1 || tag % 4 == 3;
    TForm_Clr_CardexPrice card(this);
    card.pSetMoneyView(false);
    card.pSetObject(vRNObject);
    card.MyEdit_CodeObject->setText(vCodeObject);
    card.MyEdit_CodeObject->setReadOnly(true);
    if (cellarRow) {
        card.pSetCellar(vRNCellar);
        card.MyEdit_CodeCellar->setText(vCodeCellar);
    }
    card.MyEdit_CodeCellar->setReadOnly(true);
    card.RadioButton_Primary->setChecked(mainUnit);
    card.RadioButton_Foreign->setChecked(!mainUnit);
    card.AclApplicatorFilter->setEnabled(false);
    card.AclShowDocument->setVisible(false);
    card.AclShowDocument->setEnabled(false);
    card.pRun();
    card.exec();
}

bool TForm_Buy_InfoObject::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        const int tag = watched->property("Tag").toInt();
        if (tag > 0) pFigureClicked(tag);
    }
    return QDialog::eventFilter(watched, event);
}

void TForm_Buy_InfoObject::pShowFor(TForm_Buy_BuyDailyDocuments *window)
{
    const DataSet &rows = window->Rows->ADO_Exportation;
    if (rows.isEmpty() || rows.value(QStringLiteral("RNObject")).toInt() == 0) return;
    TForm_Buy_InfoObject popup(
        window->parentWidget() ? window->parentWidget() : window,
        rows.value(QStringLiteral("RNObject")).toInt(), rows.value(QStringLiteral("CodeObject")).toString(),
        rows.value(QStringLiteral("NameObject")).toString(), rows.value(QStringLiteral("PriScruple")).toInt(),
        rows.value(QStringLiteral("ForScruple")).toInt(), window->vRNCellar);
    if (!popup.pShowFigures()) return;
    popup.exec();
}

void pAttachInfoObject(TForm_Buy_BuyDailyDocuments *window)
{
    auto *action = new QAction(QStringLiteral("گردش کالا"), window);
    action->setObjectName(QStringLiteral("AclInfoObject"));
    action->setToolTip(QStringLiteral("گردش کالا"));
    QObject::connect(action, &QAction::triggered, window,
                     [window] { TForm_Buy_InfoObject::pShowFor(window); });
    window->addAction(action);
    const QList<QToolBar *> bars = window->findChildren<QToolBar *>();
    // The rows' bar is the second.
    if (bars.size() > 1) bars[1]->addAction(action);
    const auto manage = [window, action] {
        const DataSet &rows = window->Rows->ADO_Exportation;
        action->setEnabled(!rows.isEmpty() && rows.value(QStringLiteral("RNObject")).toInt() != 0);
    };
    QObject::connect(&window->Rows->ADO_Exportation, &DataSet::currentChanged, action, manage);
    manage();
}

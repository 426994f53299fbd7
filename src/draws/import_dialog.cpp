/*
 * Shows how a results file would be read, lets the user correct that reading, and carries out the
 * import once it is accepted. A choice is stored in m_options or m_game and followed by replan(),
 * which reads the bytes again, works out the merge and has showPlan() refill the widgets from
 * m_plan. Whether m_game holds a game decides the path: with one, readResults and planGameImport
 * make m_gamePlan; without one, planImport plans for a classic database. The dialog itself only
 * plans; importResultsFile applies the accepted plan to the state afterwards.
 */
#include "draws/import_dialog.h"

#include "games/game_database.h"
#include "games/game_presets.h"
#include "platform/help_viewer.h"
#include "platform/platform.h"
#include "platform/text_file.h"
#include "platform/ui_kit.h"
#include "shell/shared_state.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace nb {

namespace {

// What the preview shows of the first rows: enough to see a table's shape.
constexpr int PreviewColumns = 40;
// Cuts the text of a table cell only; the reading itself works on the whole bytes.
constexpr int PreviewCellLength = 100;

QString separatorText(QChar sep)
{
    switch (sep.unicode()) {
    case u',':
        return QStringLiteral("comma");
    case u';':
        return QStringLiteral("semicolon");
    case u'\t':
        return QStringLiteral("tab");
    default:
        return QStringLiteral("blanks");
    }
}

// "3 (Ball 1)": 1-based, with the header's name when there is one.
QString columnText(const ResultsFormat& f, int column)
{
    const QString number = QString::number(column + 1);
    if (column < f.header.size() && !f.header[column].isEmpty())
        return QStringLiteral("%1 (%2)").arg(number, f.header[column]);
    return number;
}

// With columns 2 and 3 headed "Ball 1" and "Ball 2" this gives "3 (Ball 1), 4 (Ball 2)".
QString columnsText(const ResultsFormat& f, const QList<int>& columns)
{
    if (columns.isEmpty())
        return QStringLiteral("none");
    QStringList parts;
    for (const int c : columns)
        parts.append(columnText(f, c));
    return parts.join(QStringLiteral(", "));
}

// What each column is taken as, for its heading: "main number 3", "bonus number 1"; the
// one column of main numbers of a table read so holds them all.
QStringList roleTexts(const QList<ColumnRole>& roles, bool oneColumn)
{
    // The plural heading holds only while a single column is main; once a second one is given that
    // role, both are numbered. Main and bonus numbers are counted apart, so date, main, main,
    // bonus reads "date", "main number 1", "main number 2", "bonus number 1".
    const bool listColumn = oneColumn && std::count(roles.cbegin(), roles.cend(), ColumnRole::Main) == 1;
    QStringList out;
    int mains = 0;
    int bonus = 0;
    for (const ColumnRole role : roles) {
        switch (role) {
        case ColumnRole::Date: out << QStringLiteral("date"); break;
        case ColumnRole::Main:
            out << (listColumn ? QStringLiteral("main numbers") : QStringLiteral("main number %1").arg(++mains));
            break;
        case ColumnRole::Bonus: out << QStringLiteral("bonus number %1").arg(++bonus); break;
        case ColumnRole::Draw: out << QStringLiteral("the whole draw"); break;
        case ColumnRole::LeftOut: out << QStringLiteral("left out"); break;
        }
    }
    return out;
}

} // namespace

ImportDialog::ImportDialog(const SharedState& state, const DateService& dates, const QString& path, QByteArray bytes,
                           bool replace, QWidget* parent)
    : QDialog(parent), m_state(state), m_dates(dates), m_bytes(std::move(bytes)), m_replace(replace)
{
    setObjectName(QStringLiteral("ImportDialog"));
    setHelpSection(*this, QStringLiteral("import"));
    setWindowTitle(QStringLiteral("Import Results"));
    setFont(ui::sansFont(8.25, false));
    // The order to fall back on for dates such as 03/04/2020, which read as well one way as the
    // other. It is kept apart from m_options.order, which stands for the user's own choice and is
    // told so in the note beside the box.
    m_options.localeOrder = localeDateOrder(dates);
    // Must run before the rows are built: the game box is filled from m_games, and the role box
    // offers what m_game allows.
    offerGames();

    auto* layout = new QVBoxLayout(this);
    auto* file = new QLabel(QStringLiteral("<b>%1</b>").arg(fileNamePart(path).toHtmlEscaped()), this);
    file->setObjectName(QStringLiteral("file"));
    layout->addWidget(file);
    layout->addLayout(buildReadingRows());
    buildPreview(*layout);
    layout->addLayout(buildButtons());
    // Connected after the widgets are built, so that setting their ranges and first entries starts
    // no planning; replan() then fills them all for the first time, and the size is taken from the
    // filled window.
    connectOptions();
    replan();
    resize(qMax(sizeHint().width(), 760), qMax(sizeHint().height(), 560));
}

QFormLayout* ImportDialog::buildReadingRows()
{
    auto* form = new QFormLayout;
    m_format = new QLabel(this);
    m_format->setObjectName(QStringLiteral("format"));
    m_format->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // A line naming many long headings wraps instead of widening the window past the screen.
    m_format->setWordWrap(true);
    form->addRow(QStringLiteral("Recognised:"), m_format);

    m_gameChoice = new QComboBox(this);
    m_gameChoice->setObjectName(QStringLiteral("game"));
    // The entries stand in the order of m_games, since chooseGame takes the index of the box as an
    // index into that list. The count is 0 only while the first entry is added, so just that one
    // can be named the classic database.
    for (const Game& g : m_games)
        m_gameChoice->addItem(m_classicOffered && m_gameChoice->count() == 0
                                  ? QStringLiteral("Classic database")
                                  : QStringLiteral("%1 (%2)").arg(g.name, formatShape(g.shape)));
    // No game chosen means the classic entry, which stands at index 0.
    m_gameChoice->setCurrentIndex(m_game ? int(m_games.indexOf(*m_game)) : 0);
    // The database's own game, when it holds draws, is the only one.
    m_gameChoice->setEnabled(m_games.size() > 1);
    auto* gameLabel = new QLabel(QStringLiteral("&Game:"), this);
    gameLabel->setBuddy(m_gameChoice);
    form->addRow(gameLabel, m_gameChoice);
    // The list is empty when a classic database already holds draws: its kind is settled, so label
    // and box both go.
    gameLabel->setVisible(!m_games.isEmpty());
    m_gameChoice->setVisible(!m_games.isEmpty());

    auto* orderRow = new QHBoxLayout;
    m_order = new QComboBox(this);
    m_order->setObjectName(QStringLiteral("order"));
    // Each entry carries its DateOrder as data. The handler reads the choice from there and
    // showFormat finds the entry by it, so the entries may be reordered freely.
    m_order->addItem(QStringLiteral("day/month/year"), int(DateOrder::DayMonth));
    m_order->addItem(QStringLiteral("month/day/year"), int(DateOrder::MonthDay));
    m_order->addItem(QStringLiteral("year/month/day"), int(DateOrder::YearMonthDay));
    m_orderNote = new QLabel(this);
    m_orderNote->setObjectName(QStringLiteral("orderNote"));
    orderRow->addWidget(m_order);
    orderRow->addWidget(m_orderNote, 1);
    auto* orderLabel = new QLabel(QStringLiteral("&Dates read as:"), this);
    orderLabel->setBuddy(m_order);
    form->addRow(orderLabel, orderRow);

    auto* shapeRow = new QHBoxLayout;
    m_numbers = new QSpinBox(this);
    m_numbers->setObjectName(QStringLiteral("numbers"));
    m_numbers->setRange(1, Limits::NumbersPerDraw);
    m_highest = new QSpinBox(this);
    m_highest->setObjectName(QStringLiteral("highest"));
    m_highest->setRange(1, Limits::HighestNumber);
    auto* numbersLabel = new QLabel(QStringLiteral("&Numbers per draw:"), this);
    numbersLabel->setBuddy(m_numbers);
    auto* highestLabel = new QLabel(QStringLiteral("&Highest number:"), this);
    highestLabel->setBuddy(m_highest);
    shapeRow->addWidget(m_numbers);
    shapeRow->addSpacing(12);
    shapeRow->addWidget(highestLabel);
    shapeRow->addWidget(m_highest);
    shapeRow->addStretch(1);
    form->addRow(numbersLabel, shapeRow);

    // Any column's role: the column, then what it is taken as.
    auto* roleRow = new QHBoxLayout;
    m_column = new QComboBox(this);
    m_column->setObjectName(QStringLiteral("column"));
    m_column->setAccessibleName(QStringLiteral("Column"));
    m_column->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_role = new QComboBox(this);
    m_role->setObjectName(QStringLiteral("role"));
    m_role->setAccessibleName(QStringLiteral("Taken as"));
    // Needs both m_role and the game chosen by offerGames.
    fillRoleChoices();
    auto* roleLabel = new QLabel(QStringLiteral("&Taken as:"), this);
    roleLabel->setBuddy(m_role);
    m_recognised = new QPushButton(QStringLiteral("As &recognised"), this);
    m_recognised->setObjectName(QStringLiteral("recognised"));
    // Push buttons in a dialog become the default one when they get the focus unless this is off;
    // Enter would then press this button instead of OK.
    m_recognised->setAutoDefault(false);
    roleRow->addWidget(m_column);
    roleRow->addWidget(roleLabel);
    roleRow->addWidget(m_role);
    roleRow->addSpacing(12);
    roleRow->addWidget(m_recognised);
    roleRow->addStretch(1);
    auto* columnLabel = new QLabel(QStringLiteral("Co&lumn:"), this);
    columnLabel->setBuddy(m_column);
    form->addRow(columnLabel, roleRow);

    // Which draw of a day with several; the row shows only for such a file.
    m_drawOfDay = new QComboBox(this);
    m_drawOfDay->setObjectName(QStringLiteral("drawOfDay"));
    m_drawOfDay->setAccessibleName(QStringLiteral("Draw of the day"));
    m_drawOfDay->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    m_drawOfDay->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    auto* drawLabel = new QLabel(QStringLiteral("Dra&w of the day:"), this);
    drawLabel->setBuddy(m_drawOfDay);
    form->addRow(drawLabel, m_drawOfDay);
    // Kept so that showDrawsOfDay can hide or show the row of the box together with its label.
    m_readingRows = form;
    return form;
}

void ImportDialog::buildPreview(QVBoxLayout& layout)
{
    m_message = new QLabel(this);
    m_message->setObjectName(QStringLiteral("message"));
    m_message->setWordWrap(true);
    // Red because the label is shown only when nothing can be imported, with the reader's reason
    // as its text.
    ui::setForeground(m_message, ui::colors::Red);
    layout.addWidget(m_message);

    m_rowsLabel = new QLabel(QStringLiteral("First rows as read:"), this);
    m_rowsLabel->setObjectName(QStringLiteral("rowsLabel"));
    layout.addWidget(m_rowsLabel);
    m_rows = new QTableWidget(this);
    m_rows->setObjectName(QStringLiteral("rows"));
    m_rows->setAccessibleName(QStringLiteral("First rows as read"));
    // A click on a heading picks that column in the column box; connectOptions holds the handler.
    m_rows->horizontalHeader()->setSectionsClickable(true);
    m_rows->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_rows->setSelectionMode(QAbstractItemView::NoSelection);
    // Tab leaves the table instead of walking its cells.
    m_rows->setTabKeyNavigation(false);
    m_rows->verticalHeader()->setDefaultSectionSize(m_rows->fontMetrics().height() + 4);
    // Room for eight rows' height, headings included: with a font 13 pixels high a row takes 17
    // and the table at least 136. The stretch of 1 below gives it the spare height when the window
    // grows.
    m_rows->setMinimumHeight(8 * (m_rows->fontMetrics().height() + 4));
    layout.addWidget(m_rows, 1);

    m_counts = new QLabel(this);
    m_counts->setObjectName(QStringLiteral("counts"));
    layout.addWidget(m_counts);

    layout.addWidget(new QLabel(QStringLiteral("Rows not taken:"), this));
    m_notTaken = new QPlainTextEdit(this);
    m_notTaken->setObjectName(QStringLiteral("notTaken"));
    m_notTaken->setAccessibleName(QStringLiteral("Rows not taken"));
    m_notTaken->setReadOnly(true);
    // About six lines of text; a longer list scrolls instead of taking height from the preview.
    m_notTaken->setMaximumHeight(6 * m_notTaken->fontMetrics().height());
    layout.addWidget(m_notTaken);
}

QHBoxLayout* ImportDialog::buildButtons()
{
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_ok = new QPushButton(QStringLiteral("&OK"), this);
    m_ok->setObjectName(QStringLiteral("ok"));
    auto* cancel = new QPushButton(QStringLiteral("&Cancel"), this);
    cancel->setObjectName(QStringLiteral("cancel"));
    for (QPushButton* b : {m_ok, cancel}) {
        b->setAutoDefault(false);
        buttons->addWidget(b);
    }
    // The preview is read, not typed in: Enter takes it.
    m_ok->setDefault(true);
    // Accepting just closes the dialog with its last plan in place. The draws are merged into the
    // state by importResultsFile, so cancelling has nothing to undo.
    connect(m_ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    return buttons;
}

// Offers the roles a column can have for the chosen game, so it is run again whenever m_game
// changes. A bonus or a whole draw makes sense only for a game with a bonus. Refilling the box
// does not call setRole, because that handler listens to activated, which is sent for the user's
// choices alone.
void ImportDialog::fillRoleChoices()
{
    m_role->clear();
    m_role->addItem(QStringLiteral("date"), int(ColumnRole::Date));
    m_role->addItem(QStringLiteral("main number"), int(ColumnRole::Main));
    if (m_game && m_game->shape.hasBonus()) {
        m_role->addItem(QStringLiteral("bonus number"), int(ColumnRole::Bonus));
        m_role->addItem(QStringLiteral("the whole draw"), int(ColumnRole::Draw));
    }
    m_role->addItem(QStringLiteral("left out"), int(ColumnRole::LeftOut));
}

// Fills m_games with the choices to offer and m_game with the first one selected. A game database
// holding draws offers its own game alone, a classic one holding draws offers nothing, and in the
// remaining cases the file is examined for games it may belong to.
void ImportDialog::offerGames()
{
    // A game database about to be replaced does not count as one here: its game puts no bound on
    // what the file may be read for.
    const bool gameDatabase = isGameDatabase(m_state) && !m_replace;
    if (gameDatabase && !m_state.GameDb->draws.empty()) {
        m_games = {m_state.GameDb->game};
        m_game = m_games.first();
        return;
    }
    // A classic database's draws keep their shape.
    if (!gameDatabase && !m_replace && m_state.RecCount > 0)
        return;
    QList<Game> fitting;
    // The game the file itself names goes ahead of the recognised ones.
    const std::optional<Game> named = declaredGame(m_bytes);
    if (named)
        fitting.append(*named);
    const RecognisedGames found = recogniseGames(m_bytes, presetGames());
    // Exact fits come before those with room above the file's numbers. A game already listed, such
    // as the named one found again among the presets, is not repeated.
    for (const Game& g : found.exact + found.others)
        if (!fitting.contains(g))
            fitting.append(g);
    if (gameDatabase) {
        // The empty database's own game first when the draws fit it.
        const Game& own = m_state.GameDb->game;
        m_games = fitting;
        if (!m_games.contains(own))
            m_games.append(own);
        // The own game is chosen when it fits or when nothing does. Otherwise the first fitting
        // game is chosen, and the own one stays on offer at the end of the list.
        m_game = fitting.contains(own) || fitting.isEmpty() ? own : fitting.first();
        return;
    }
    m_classicOffered = true;
    // The empty Game only holds the place of the classic entry at index 0; chooseGame turns that
    // index into no game instead of reading it. The classic entry is also the one selected at
    // first, even with fitting games listed, unless the file names a game of its own that is not
    // classic.
    m_games = QList<Game>{Game{}} + fitting;
    // A file that names a game a classic database cannot hold (an export of a game
    // database) is read for that game.
    if (named && !isClassic(named->shape))
        m_game = *named;
}

void ImportDialog::chooseGame(int index)
{
    if (index < 0 || index >= m_games.size())
        return;
    if (m_classicOffered && index == 0)
        m_game.reset();
    else
        m_game = m_games[index];
    // Roles given for one game's draws seldom fit another's.
    m_options.columns.reset();
    // The role box is refilled before replan(), which looks up the shown column's role in it.
    fillRoleChoices();
    replan();
}

// Ties each control to its option. The signal matters: activated is sent when the user chooses,
// while valueChanged and currentIndexChanged are also sent when the code sets a value, so
// showFormat and showRoles block those while they fill the widgets.
void ImportDialog::connectOptions()
{
    connect(m_gameChoice, &QComboBox::activated, this, &ImportDialog::chooseGame);
    connect(m_order, &QComboBox::activated, this, [this] {
        m_options.order = DateOrder(m_order->currentData().toInt());
        replan();
    });
    connect(m_numbers, &QSpinBox::valueChanged, this, [this](int v) {
        // The count chosen takes the draw's columns as recognised again.
        m_options.numbers = v;
        m_options.columns.reset();
        replan();
    });
    // This also follows a change made by clicking a heading, so the role box keeps showing the
    // role of the column chosen.
    connect(m_column, &QComboBox::currentIndexChanged, this, &ImportDialog::showColumnRole);
    connect(m_drawOfDay, &QComboBox::activated, this, [this] {
        // The entries carry the draw's index from 0, or -1 for all of them, while DrawChoice
        // counts from 1: the second entry holds 1 and asks for number 2.
        const int draw = m_drawOfDay->currentData().toInt();
        m_options.draw =
            draw < 0 ? DrawChoice{DrawChoice::Kind::All, 0} : DrawChoice{DrawChoice::Kind::Number, draw + 1};
        replan();
    });
    connect(m_role, &QComboBox::activated, this,
            [this] { setRole(m_column->currentIndex(), ColumnRole(m_role->currentData().toInt())); });
    // Dropping the given roles lets the reader find the columns by itself again.
    connect(m_recognised, &QPushButton::clicked, this, [this] {
        m_options.columns.reset();
        replan();
    });
    // A column's heading chooses it.
    connect(m_rows->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
        // The preview and the column box count columns alike from 0, though the table shows at
        // most PreviewColumns of them. The focus then moves to the role box, so the role can be
        // changed from the keyboard at once.
        if (column < m_column->count())
            m_column->setCurrentIndex(column);
        m_role->setFocus(Qt::OtherFocusReason);
    });
    // Unlike the count of numbers, the highest number says nothing about which columns hold them,
    // so the given roles stay.
    connect(m_highest, &QSpinBox::valueChanged, this, [this](int v) {
        m_options.highest = v;
        replan();
    });
}

// The roles in force: the user's when some were given, otherwise those the reader found. A shorter
// list is filled up, so a table of 7 columns with 5 roles gets two more left out. It relies on the
// table of the last replan().
QList<ColumnRole> ImportDialog::shownRoles() const
{
    QList<ColumnRole> roles = m_options.columns ? *m_options.columns : columnRoles(m_plan.table);
    if (roles.size() < m_plan.table.columnCount)
        roles.resize(m_plan.table.columnCount, ColumnRole::LeftOut);
    return roles;
}

// Gives one column a role and takes it from those that cannot keep theirs beside it. It starts
// from the roles shown, so the first change by hand turns the recognised roles of all other
// columns into given ones too.
void ImportDialog::setRole(int column, ColumnRole role)
{
    if (column < 0)
        return;
    QList<ColumnRole> roles = shownRoles();
    if (column >= roles.size())
        roles.resize(column + 1, ColumnRole::LeftOut);
    // Clears the named roles wherever they stand, the changed column included, which is why the
    // new role is written last.
    const auto leaveOut = [&roles](std::initializer_list<ColumnRole> which) {
        for (ColumnRole& r : roles)
            if (std::find(which.begin(), which.end(), r) != which.end())
                r = ColumnRole::LeftOut;
    };
    if (role == ColumnRole::Date) {
        // A date beside the date's columns widens it; elsewhere it moves there.
        const bool beside = roles.value(column - 1) == ColumnRole::Date || roles.value(column + 1) == ColumnRole::Date;
        if (!beside)
            leaveOut({ColumnRole::Date});
    } else if (role == ColumnRole::Draw) {
        // A column holding the whole draw already contains its main and bonus numbers, so no other
        // column may supply them.
        leaveOut({ColumnRole::Draw, ColumnRole::Main, ColumnRole::Bonus});
    } else if (role == ColumnRole::Main || role == ColumnRole::Bonus) {
        // The reverse case: separate number columns rule out a whole-draw column, while other main
        // and bonus columns stay.
        leaveOut({ColumnRole::Draw});
    }
    roles[column] = role;
    m_options.columns = roles;
    // The count of numbers follows the roles, unless the database holds it.
    m_options.numbers = 0;
    replan();
}

// Works out the plan anew from the file's bytes and the current options, then shows it. Every
// change of an option ends here, so m_plan, m_gamePlan and the widgets belong to the same reading.
void ImportDialog::replan()
{
    // Emptied first, so that a reading that cannot be imported leaves no merged draws from an
    // earlier one.
    m_gamePlan = GameImportPlan{};
    // Reading all draws of a day is for games. When the user goes back to the classic entry after
    // choosing it, the choice is dropped here, before the file is read.
    if (!m_game && m_options.draw.kind == DrawChoice::Kind::All)
        m_options.draw = {};
    if (!m_game) {
        m_plan = planImport(m_state, m_dates, m_bytes, m_options, m_replace);
        showPlan();
        return;
    }
    // Read for the game, and merged with the database's draws when they are of that game.
    ResultsOptions options = m_options;
    // The game is set in a copy; m_options stays free of it, ready for a classic reading should
    // the user switch back.
    options.game = m_game->shape;
    m_plan = ImportPlan{};
    m_plan.replace = m_replace;
    m_plan.table = readResults(m_bytes, options);
    m_plan.numbers = m_game->shape.mainCount;
    m_plan.highest = m_game->shape.mainHighest;
    if (m_plan.importable()) {
        // The file is merged with the draws in memory only when they are of the very game chosen.
        // For another game, a classic database or a replacement, the merge starts from no draws,
        // and the counts then tell of the file alone.
        const bool own = isGameDatabase(m_state) && !m_replace && m_state.GameDb->game == *m_game;
        GameDraws fresh;
        // planGameImport needs a database of the shape the table was read for, so the empty one is
        // given the game as well.
        fresh.game = *m_game;
        m_gamePlan = planGameImport(own ? *m_state.GameDb : fresh, m_plan.table);
        // The counts are copied over so that showOutcome can report both kinds of import from
        // m_plan.
        m_plan.added = m_gamePlan.added;
        m_plan.present = m_gamePlan.present;
        m_plan.conflicts = m_gamePlan.conflicts;
        m_plan.leftOut = m_gamePlan.leftOut;
        m_plan.conflictRows = m_gamePlan.conflictRows;
    }
    showPlan();
}

// Refills the window from m_plan and m_options. It reads no file and changes no option, so it can
// be called after any planning.
void ImportDialog::showPlan()
{
    showFormat();
    m_message->setText(m_plan.table.status.reason);
    m_message->setVisible(!m_plan.importable());
    showFirstRows();
    showDrawsOfDay();
    showOutcome();
    m_ok->setEnabled(m_plan.importable());
    // Going back to the recognised columns has a meaning only after roles were given by hand.
    m_recognised->setEnabled(m_options.columns.has_value());
}

void ImportDialog::showFormat()
{
    const ResultsFormat& f = m_plan.table.format;
    // Without a date column there is no reading to describe, and the label says "nothing".
    if (f.dateColumn >= 0) {
        QStringList lines;
        lines << QStringLiteral("Separator: %1;  encoding: %2;  header line: %3")
                     .arg(separatorText(f.separator), f.encoding,
                          f.hasHeader ? QStringLiteral("yes") : QStringLiteral("none"));
        lines << QStringLiteral("Date: column %1").arg(columnText(f, f.dateColumn));
        const DrawsOfDay& days = m_plan.table.drawsOfDay;
        // A negative choice means all draws of the day. Each group of columns is then described as
        // a draw of its own, instead of by the one set of number columns used further down.
        if (days.kind == DrawsOfDay::Kind::Groups && days.chosen < 0) {
            // Every draw of the day is read, each from its own columns.
            bool anyBonus = false;
            for (const DayDraw& d : days.draws) {
                const QString draw = drawNoun(d.name);
                // A list count above 0 means one column holds all main numbers of the draw, so its
                // first column and the count per cell are told; otherwise each number has its own
                // column.
                lines << (d.listCount > 0 ? QStringLiteral("Numbers of the %1: column %2, %3 in each")
                                                .arg(draw, columnText(f, d.main.value(0)))
                                                .arg(d.listCount)
                                          : QStringLiteral("Numbers of the %1: columns %2").arg(draw, columnsText(f, d.main)));
                if (!d.bonus.isEmpty())
                    lines << QStringLiteral("Bonus numbers of the %1: columns %2").arg(draw, columnsText(f, d.bonus));
                anyBonus = anyBonus || !d.bonus.isEmpty();
            }
            // The wording depends on whether a bonus was taken: once one draw has bonus columns,
            // those listed here are merely the other balls.
            lines << QStringLiteral("%1: %2")
                         .arg(anyBonus ? QStringLiteral("Other balls left out") : QStringLiteral("Bonus and other balls left out"),
                              columnsText(f, f.bonusColumns));
        } else if (f.oneColumn) {
            lines << QStringLiteral("Numbers: column %1, %2 in each").arg(columnText(f, f.numberColumns.value(0))).arg(f.numbers);
            lines << QStringLiteral("Bonus and other balls left out: %1").arg(columnsText(f, f.bonusColumns));
        } else {
            // Read for a game, the bonus columns are taken too: name them apart from the main ones.
            const QList<ColumnRole> roles = columnRoles(m_plan.table);
            // Collects the columns the table was read with for one role. This comes from the
            // reading itself, so it describes what was done with the file.
            const auto taken = [&](ColumnRole role) {
                QList<int> columns;
                for (qsizetype c = 0; c < roles.size(); ++c)
                    if (roles[c] == role)
                        columns.append(int(c));
                return columns;
            };
            const QList<int> bonus = taken(ColumnRole::Bonus);
            lines << QStringLiteral("Numbers: columns %1").arg(columnsText(f, taken(ColumnRole::Main)));
            if (!bonus.isEmpty())
                lines << QStringLiteral("Bonus numbers: columns %1").arg(columnsText(f, bonus));
            lines << QStringLiteral("%1: %2")
                         .arg(bonus.isEmpty() ? QStringLiteral("Bonus and other balls left out")
                                              : QStringLiteral("Other balls left out"),
                              columnsText(f, f.bonusColumns));
        }
        // An export's "# shape:" line: the numbers and highest below come from it.
        if (f.declaredShape)
            lines << QStringLiteral("Game named by the file: %1").arg(formatShape(*f.declaredShape));
        if (days.found()) {
            QStringList names;
            for (const DayDraw& d : days.draws)
                names.append(d.name);
            lines << QStringLiteral("Draws of the day: %1 (%2)")
                         .arg(names.join(QStringLiteral(", ")),
                              days.kind == DrawsOfDay::Kind::Labels
                                  ? QStringLiteral("named in column %1").arg(columnText(f, days.labelColumn))
                                  : QStringLiteral("each row holds them all"));
        }
        m_format->setText(lines.join(QLatin1Char('\n')));
    } else {
        m_format->setText(QStringLiteral("nothing"));
    }

    m_order->setEnabled(f.numericDates);
    // An order that is not among the entries shows as the first one.
    m_order->setCurrentIndex(qMax(0, m_order->findData(int(f.order))));
    // The first reason that applies is told: dates that need no order, then the user's choice,
    // then a day above 12 in the file, and last the locale.
    m_orderNote->setText(!f.numericDates     ? QStringLiteral("(the dates leave no doubt)")
                         : m_options.order   ? QStringLiteral("(as chosen)")
                         : f.orderFromValues ? QStringLiteral("(decided by the dates: a day above 12)")
                                             : QStringLiteral("(no day above 12: as your locale writes dates)"));
    // The database's shape holds while it has records and is not being replaced; a
    // game's is the game's.
    const bool ownShape = (m_replace || m_state.RecCount <= 0) && !m_game;
    m_numbers->setEnabled(ownShape);
    m_highest->setEnabled(ownShape);
    // Setting the values below would otherwise send valueChanged, whose handlers store the number
    // as the user's choice and call replan() again from within this one. The blocks end with the
    // function.
    const QSignalBlocker b1(m_numbers);
    const QSignalBlocker b2(m_highest);
    // The boxes show the planned shape, held within their ranges: a plan with 0 numbers shows 1.
    // The plan itself is not altered.
    m_numbers->setValue(qBound(1, m_plan.numbers, Limits::NumbersPerDraw));
    m_highest->setValue(qBound(1, m_plan.highest, Limits::HighestNumber));
}

void ImportDialog::showFirstRows()
{
    const ResultsTable& t = m_plan.table;
    const ResultsFormat& f = t.format;
    // A bounded preview: a line of many fields shows its first columns, each cell its
    // first characters.
    const int columns = qMin(t.columnCount, PreviewColumns);
    // A file of 60 columns is announced as "the first 40 of 60 columns"; one of 40 or fewer gets
    // the plain label.
    m_rowsLabel->setText(columns < t.columnCount ? QStringLiteral("First rows as read (the first %1 of %2 columns):")
                                                       .arg(columns)
                                                       .arg(t.columnCount)
                                                 : QStringLiteral("First rows as read:"));
    // Removes the old cells and both sets of headings, so a smaller table leaves nothing of the
    // last one behind.
    m_rows->clear();
    m_rows->setColumnCount(columns);
    m_rows->setRowCount(int(t.firstRows.size()));
    const QStringList roles = shownRoleTexts();
    QStringList headings;
    for (int c = 0; c < columns; ++c) {
        const QString name = c < f.header.size() && !f.header[c].isEmpty() ? f.header[c] : QString::number(c + 1);
        // The column's own name or number stands above its role, as in "Ball 1" over "[main number
        // 1]".
        headings.append(QStringLiteral("%1\n[%2]").arg(name, roles.value(c, QStringLiteral("left out"))));
    }
    m_rows->setHorizontalHeaderLabels(headings);
    showRoles();
    QStringList lineNumbers;
    for (int r = 0; r < t.firstRows.size(); ++r) {
        // The rows are headed by their line in the file, the same numbering the list of rows not
        // taken uses, and not by their place in the table.
        lineNumbers.append(QString::number(t.firstRowLines.value(r)));
        const QStringList& fields = t.firstRows[r];
        // A row with fewer fields than the table has columns leaves its last cells empty. The
        // table owns the items it is given.
        for (int c = 0; c < qMin(int(fields.size()), columns); ++c)
            m_rows->setItem(r, c, new QTableWidgetItem(fields[c].left(PreviewCellLength)));
    }
    m_rows->setVerticalHeaderLabels(lineNumbers);
    m_rows->resizeColumnsToContents();
}

void ImportDialog::showRoles()
{
    // Every column of the file, each with its role; the one chosen stays chosen.
    const ResultsTable& t = m_plan.table;
    const QStringList roles = shownRoleTexts();
    // Emptying and refilling the box would send currentIndexChanged for passing states;
    // showColumnRole() is called once at the end instead.
    const QSignalBlocker block(m_column);
    // Read before the box is cleared, which loses it. If the new reading has fewer columns than
    // the one chosen, the last column is taken.
    const int chosen = m_column->currentIndex();
    m_column->clear();
    for (int c = 0; c < roles.size(); ++c)
        m_column->addItem(QStringLiteral("%1: %2").arg(columnText(t.format, c), roles[c]));
    m_column->setCurrentIndex(qBound(0, chosen, int(m_column->count()) - 1));
    m_column->setEnabled(m_column->count() > 0);
    m_role->setEnabled(m_column->count() > 0);
    showColumnRole();
}

// Makes the role box follow the chosen column. A role the box does not offer, such as a bonus
// without a game that has one, is shown as main number. Setting the index here does not send
// activated, so no role is changed by showing it.
void ImportDialog::showColumnRole()
{
    const ColumnRole role = shownRoles().value(m_column->currentIndex(), ColumnRole::LeftOut);
    const int at = m_role->findData(int(role));
    m_role->setCurrentIndex(at >= 0 ? at : m_role->findData(int(ColumnRole::Main)));
}

QStringList ImportDialog::shownRoleTexts() const
{
    QStringList roles = roleTexts(shownRoles(), m_plan.table.format.oneColumn);
    // For a file with several draws a day, the text naming the draw replaces the general one.
    // Roles given by hand are shown as they were given, so the replacement is left out then.
    if (!m_options.columns)
        for (qsizetype c = 0; c < roles.size(); ++c)
            if (const QString role = drawOfDayRole(m_plan.table.drawsOfDay, int(c)); !role.isEmpty())
                roles[c] = role;
    return roles;
}

void ImportDialog::showDrawsOfDay()
{
    const DrawsOfDay& days = m_plan.table.drawsOfDay;
    // Hides the label with the box; the old entries may stay, as they are replaced before the row
    // is shown again.
    m_readingRows->setRowVisible(m_drawOfDay, days.found());
    if (!days.found())
        return;
    const QSignalBlocker block(m_drawOfDay);
    m_drawOfDay->clear();
    // Each entry carries its index as data and the last one -1, the same values the reading
    // reports as chosen, so the entry in force can be found by them below.
    for (qsizetype k = 0; k < days.draws.size(); ++k)
        m_drawOfDay->addItem(
            k == days.mainDraw ? QStringLiteral("%1 (main)").arg(days.draws[k].name) : days.draws[k].name, int(k));
    // A classic database holds one draw a date: every draw at once is for a game database.
    m_drawOfDay->addItem(m_game ? QStringLiteral("all, as draws of the same date")
                                : QStringLiteral("all (game databases only)"),
                         -1);
    // A combo box uses a standard item model unless given another, and its items can be switched
    // off one by one. Without a game the last entry can be seen but not chosen.
    if (auto* model = qobject_cast<QStandardItemModel*>(m_drawOfDay->model()))
        model->item(m_drawOfDay->count() - 1)->setEnabled(m_game.has_value());
    m_drawOfDay->setCurrentIndex(qMax(0, m_drawOfDay->findData(days.chosen)));
}

void ImportDialog::showOutcome()
{
    // The counts come from two places: rejected rows and rows of other draws of the day from the
    // reading, the rest from the plan made with the database.
    const ResultsTable& t = m_plan.table;
    if (m_plan.importable()) {
        m_counts->setText(QStringLiteral("Draws to add: %1     Already in the database: %2     "
                                         "In conflict (not added): %3     Rows rejected: %4")
                              .arg(m_plan.added)
                              .arg(m_plan.present)
                              .arg(m_plan.conflicts)
                              .arg(t.rejectedCount)
                          + (m_plan.leftOut > 0
                                 ? QStringLiteral("\nThe database holds %1 draws: the %2 oldest will be left out.")
                                       .arg(m_game ? GameLimits::MaxDraws : Limits::MaxRecords)
                                       .arg(m_plan.leftOut)
                                 : QString())
                          + (m_plan.pushedOut > 0
                                 ? QStringLiteral(" %1 of them are in the database now.").arg(m_plan.pushedOut)
                                 : QString())
                          + (t.drawsOfDay.leftOut > 0
                                 ? QStringLiteral("\nRows of other draws of the day left out: %1 (%2).")
                                       .arg(t.drawsOfDay.leftOut)
                                       .arg(t.drawsOfDay.leftOutNames)
                                 : QString()));
    } else {
        m_counts->setText(QStringLiteral("Nothing can be imported."));
    }
    QList<RejectedRow> notTaken = t.rejected + m_plan.conflictRows;
    // Rejected rows and conflicts become one list in the order of the file. Being stable, the sort
    // keeps a rejection ahead of a conflict on the same line.
    std::stable_sort(notTaken.begin(), notTaken.end(),
                     [](const RejectedRow& a, const RejectedRow& b) { return a.line < b.line; });
    QStringList lines;
    for (const RejectedRow& r : notTaken)
        lines.append(QStringLiteral("Line %1: %2").arg(r.line).arg(r.reason));
    // The counts can be larger than the lists: with 120 rows rejected, 100 of them listed, and 3
    // listed conflicts, 120 + 3 - 103 leaves "and 20 more".
    const int untold = t.rejectedCount + m_plan.conflicts - int(notTaken.size());
    if (untold > 0)
        lines.append(QStringLiteral("and %1 more").arg(untold));
    m_notTaken->setPlainText(lines.join(QLatin1Char('\n')));
}

// Returns true only once an import has been applied. A file that cannot be read, a cancelled
// dialog, a plan that changes nothing or a refused warning all return false before the state is
// touched.
bool importResultsFile(SharedState& state, Platform& platform, const QString& path, bool replace, QWidget* parent)
{
    const std::optional<QByteArray> bytes = readFileBytes(path);
    if (!bytes) {
        platform.message(QStringLiteral("The results file cannot be read: ") + path, QStringLiteral("Loading Error"));
        return false;
    }
    ImportDialog dialog(state, platform.dates(), path, *bytes, replace, parent);
    if (platform.runModal(dialog) != QDialog::Accepted || !dialog.plan().changes())
        return false;
    // The dialog's last choice of game decides which of its two plans is applied. The dialog lives
    // until the end of this function, so both can still be read from it here.
    if (dialog.game()) {
        platform.setBusy(true);
        // The import starts a database when the present one is replaced or is not a game database;
        // otherwise the title and file name stay.
        applyGameImport(state, dialog.gamePlan(), path, replace || !isGameDatabase(state));
        platform.setBusy(false);
        return true;
    }
    // Pushing out draws the database already holds needs a second consent, with No as the default
    // answer.
    if (const int pushed = dialog.plan().pushedOut; pushed > 0
        && platform.message(QStringLiteral("The database holds %1 draws: importing pushes out its %2 oldest. "
                                           "Import anyway?")
                                .arg(Limits::MaxRecords)
                                .arg(pushed),
                            QStringLiteral("Import Results"), Buttons::YesNoDefaultNo)
               != Answer::Yes)
        return false;
    platform.setBusy(true);
    applyImport(state, dialog.plan(), path);
    // The classic table holds the draws now.
    dropGameDatabase(state);
    platform.setBusy(false);
    return true;
}

} // namespace nb

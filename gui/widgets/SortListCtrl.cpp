/*
 * Shows a sortable report list whose cell texts live in a private table model, one Item per row
 * with the caller's key. SetHeadings parses a specification into columns, AddItem appends rows,
 * and the model keeps every row's text count equal to the column count. A header click reaches
 * OnColumnClick, which picks the direction and calls Sort. Sort orders row numbers with MergeSort
 * and CompareItems, then Model::Reorder moves the items and carries the selection and current
 * index along. The list and its CSortHeaderCtrl each keep the sort column and direction, and Sort
 * sets both, so the header paints the arrow on the matching item.
 */
#include "gui/widgets/SortListCtrl.h"

#include <QAbstractTableModel>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdlib>

namespace {

// SetHeadings returns false once this many columns exist; columns added before that point stay.
constexpr int kMaxColumns = 64;

struct Column
{
    QString heading;
    bool rightAligned = false;
    int width = 0;  // as set; a stretched last column may show wider
};

// An empty text has no non-digit, so it counts as a number and then compares as 0; a sign or a
// blank makes a text non-numeric.
bool IsNumber(const QString& text)
{
    for (QChar ch : text)
        if (ch < u'0' || ch > u'9')
            return false;
    return true;
}

// Only the shape is checked, so "99/99/0000" passes and is compared field by field like any other
// date.
bool IsDate(const QString& text)
{
    if (text.size() != 10 || text[2] != u'/' || text[5] != u'/')
        return false;
    for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
        if (text[i] < u'0' || text[i] > u'9')
            return false;
    return true;
}

// atoi: leading digits (after blanks and a sign), 0 when there are none.
long long LeadingNumber(QStringView text)
{
    // "12ab" gives 12, while "ab" or "" gives 0.
    return std::atoll(text.toLatin1().constData());
}

int Sign(long long value)
{
    return value < 0 ? -1 : (value > 0 ? 1 : 0);
}

// Stable, and safe with any comparison, even one that is not a consistent order (the kind of
// comparison depends on which text comes first).
template <typename Less>
void MergeSort(std::vector<int>& order, Less less)
{
    // Bottom-up: runs of width 1, 2, 4 and so on are merged into buffer, so 5 items take 3 passes.
    // Every position is copied exactly once per pass whatever less returns, so the result is
    // always a permutation of the input, even when the comparison contradicts itself.
    std::vector<int> buffer(order.size());
    for (std::size_t width = 1; width < order.size(); width *= 2) {
        for (std::size_t left = 0; left < order.size(); left += 2 * width) {
            const std::size_t middle = std::min(left + width, order.size());
            const std::size_t end = std::min(left + 2 * width, order.size());
            std::size_t a = left, b = middle, out = left;
            while (a < middle && b < end)
                buffer[out++] = less(order[b], order[a]) ? order[b++] : order[a++];
            while (a < middle)
                buffer[out++] = order[a++];
            while (b < end)
                buffer[out++] = order[b++];
        }
        // Each pass wrote all of buffer, so after the swap order holds the merged runs and the old
        // array becomes the next pass's buffer.
        order.swap(buffer);
    }
}

}  // namespace

// The list's own copy of every item's texts, one row per item.
class CSortListCtrl::Model final : public QAbstractTableModel
{
public:
    using QAbstractTableModel::QAbstractTableModel;

    std::vector<Column> columns;
    struct Item
    {
        QStringList texts;
        int key = -1;
    };
    std::vector<Item> items;

    // Flat table: only the invisible root has children.
    int rowCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(items.size()); }
    int columnCount(const QModelIndex& parent) const override { return parent.isValid() ? 0 : int(columns.size()); }

    QVariant data(const QModelIndex& index, int role) const override
    {
        if (!index.isValid() || index.row() >= int(items.size()) || index.column() >= int(columns.size()))
            return {};
        // Append and AddColumn keep texts.size() equal to columns.size(), so the column already
        // checked against columns is in range for the row too.
        const QString& text = items[std::size_t(index.row())].texts[index.column()];
        switch (role) {
        case Qt::DisplayRole:
        case Qt::ToolTipRole: return text;
        case Qt::TextAlignmentRole: return int(Alignment(index.column()));
        default: return {};
        }
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (orientation != Qt::Horizontal || section < 0 || section >= int(columns.size()))
            return {};
        if (role == Qt::DisplayRole)
            return columns[std::size_t(section)].heading;
        if (role == Qt::TextAlignmentRole)
            return int(Alignment(section));
        return {};
    }

    Qt::Alignment Alignment(int column) const
    {
        return (columns[std::size_t(column)].rightAligned ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    }

    void AddColumn(const Column& column)
    {
        // Every existing item gets an empty text for the new column, keeping each row as long as
        // the column list.
        beginInsertColumns({}, int(columns.size()), int(columns.size()));
        columns.push_back(column);
        for (Item& item : items)
            item.texts.append(QString());
        endInsertColumns();
    }

    int Append(QStringList texts, int key)
    {
        // Pads, then cuts to the column count: with 3 columns, {"a"} becomes {"a", "", ""} and
        // {"a", "b", "c", "d"} loses "d".
        while (texts.size() < int(columns.size()))
            texts.append(QString());
        texts = texts.mid(0, int(columns.size()));
        const int index = int(items.size());
        beginInsertRows({}, index, index);
        items.push_back({std::move(texts), key});
        endInsertRows();
        return index;
    }

    void Clear()
    {
        beginResetModel();
        items.clear();
        endResetModel();
    }

    // order[newRow] = oldRow. Selection and current item follow their items.
    void Reorder(const std::vector<int>& order)
    {
        emit layoutAboutToBeChanged();
        // newRowOf inverts order: order {2, 0, 1} gives newRowOf {1, 2, 0}, so old row 0 is now
        // row 1. Items are moved into sorted, not copied.
        std::vector<int> newRowOf(order.size());
        std::vector<Item> sorted;
        sorted.reserve(order.size());
        for (std::size_t newRow = 0; newRow < order.size(); ++newRow) {
            newRowOf[std::size_t(order[newRow])] = int(newRow);
            sorted.push_back(std::move(items[std::size_t(order[newRow])]));
        }
        items.swap(sorted);
        // The persistent indexes still name the old rows here, so each is mapped through newRowOf;
        // this keeps the selection and the current item on the same items.
        const QModelIndexList before = persistentIndexList();
        QModelIndexList after;
        for (const QModelIndex& index : before)
            after.append(this->index(newRowOf[std::size_t(index.row())], index.column()));
        changePersistentIndexList(before, after);
        emit layoutChanged();
    }
};

CSortListCtrl::CSortListCtrl(QWidget* parent) : QTableView(parent)
{
    m_model = new Model(this);
    m_ctlHeader = new CSortHeaderCtrl(this);
    setHorizontalHeader(m_ctlHeader);
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height follows the font; changeEvent repeats this whenever the font changes.
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { emit RightClicked(viewport()->mapToGlobal(pos)); });
    connect(m_ctlHeader, &QHeaderView::sectionClicked, this, &CSortListCtrl::OnColumnClick);
    // Fires on any selection change, including a row being deselected.
    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { emit ItemChanged(); });
}

CSortListCtrl::~CSortListCtrl() = default;

void CSortListCtrl::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::FontChange)
        verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 4);
    QTableView::changeEvent(event);
}

bool CSortListCtrl::SetHeadings(const QString& specification)
{
    qsizetype at = 0;
    // Each segment "heading,width" ends at ";" or at the end: "Index,0;Word,100;Score,-50" makes
    // Index right-aligned and hidden (width 0), Word left-aligned at 100, and Score right-aligned
    // at 50. A segment without a comma ends parsing, and new columns add to any that already
    // exist.
    while (at < specification.size()) {
        const qsizetype comma = specification.indexOf(u',', at);
        if (comma < 0)
            break;
        qsizetype end = specification.indexOf(u';', comma + 1);
        if (end < 0)
            end = specification.size();
        const int width = int(LeadingNumber(QStringView(specification).mid(comma + 1, end - comma - 1)));
        if (m_iNumColumns >= kMaxColumns)
            return false;
        m_model->AddColumn({specification.mid(at, comma - at), width <= 0});
        ++m_iNumColumns;
        SetColumnWidth(m_iNumColumns - 1, std::abs(width));
        // When end is the text's size, at passes it and the loop ends.
        at = end + 1;
    }
    return true;
}

int CSortListCtrl::AddItem(const QStringList& texts, int key)
{
    // The new row goes at the end whatever the current sort; only a later Sort places it.
    return m_model->Append(texts, key);
}

int CSortListCtrl::ItemKey(int item) const
{
    if (item < 0 || item >= ItemCount())
        return -1;
    return m_model->items[std::size_t(item)].key;
}

void CSortListCtrl::ClearItems()
{
    m_model->Clear();
}

void CSortListCtrl::Sort(int column, bool ascending)
{
    // The sort state and the header's arrow are set before the range check, so an out-of-range
    // column is still recorded but leaves the rows as they are.
    m_iSortColumn = column;
    m_bSortAscending = ascending ? 1 : 0;
    m_ctlHeader->SetSortArrow(column, ascending);
    if (column < 0 || column >= m_iNumColumns)
        return;
    // order starts as 0, 1, 2 and so on; after MergeSort, order[newRow] is the old row that moves
    // there, the form Reorder expects.
    std::vector<int> order(m_model->items.size());
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = int(i);
    const auto& items = m_model->items;
    MergeSort(order, [&](int first, int second) {
        return CompareItems(items[std::size_t(first)].texts[column], items[std::size_t(second)].texts[column], ascending) < 0;
    });
    m_model->Reorder(order);
}

int CSortListCtrl::ItemCount() const
{
    return int(m_model->items.size());
}

QString CSortListCtrl::ItemText(int item, int column) const
{
    if (item < 0 || item >= ItemCount() || column < 0 || column >= m_iNumColumns)
        return {};
    return m_model->items[std::size_t(item)].texts[column];
}

void CSortListCtrl::SetColumnWidth(int column, int width)
{
    if (column < 0 || column >= m_iNumColumns)
        return;
    // A negative width is stored as 0; a hidden section keeps its header size until a positive
    // width resizes it.
    m_model->columns[std::size_t(column)].width = std::max(width, 0);
    m_ctlHeader->setSectionHidden(column, width <= 0);
    if (width > 0)
        m_ctlHeader->resizeSection(column, width);
}

int CSortListCtrl::ColumnWidth(int column) const
{
    if (column < 0 || column >= m_iNumColumns)
        return 0;
    return m_model->columns[std::size_t(column)].width;
}

int CSortListCtrl::SelectedItem() const
{
    int first = -1;
    // Returns the lowest selected row.
    for (const QModelIndex& index : selectionModel()->selectedRows())
        if (first < 0 || index.row() < first)
            first = index.row();
    return first;
}

void CSortListCtrl::SelectItem(int item)
{
    if (item < 0 || item >= ItemCount())
        return;
    // ClearAndSelect with Rows replaces any selection by the whole row and moves the current
    // index, which emits ItemChanged through the selection model.
    selectionModel()->setCurrentIndex(m_model->index(item, 0),
                                      QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

int CSortListCtrl::CompareItems(const QString& first, const QString& second, bool ascending)
{
    const QString& a = ascending ? first : second;
    const QString& b = ascending ? second : first;
    // The kind of comparison is decided by first alone, before the descending swap: "12" against
    // "abc" compares 12 with 0, while "abc" against "12" compares text. Ascending "10" against "9"
    // gives 10 - 9, sign 1, so "9" sorts first.
    if (IsNumber(first))
        return Sign(LeadingNumber(a) - LeadingNumber(b));
    if (!IsDate(first))
        return Sign(QString::localeAwareCompare(a, b));
    // dd/mm/yyyy: year, then month, then day.
    for (auto [from, length] : {std::pair{6, 4}, std::pair{3, 2}, std::pair{0, 2}}) {
        // "05/03/2020" against "01/12/2019" stops at the year: 2020 - 2019, sign 1.
        const long long difference =
            LeadingNumber(QStringView(a).mid(from, length)) - LeadingNumber(QStringView(b).mid(from, length));
        if (difference != 0)
            return Sign(difference);
    }
    return 0;
}

void CSortListCtrl::OnColumnClick(int column)
{
    // A new column starts ascending; clicking the current sort column again flips its direction.
    const bool ascending = column != m_iSortColumn || !m_bSortAscending;
    Sort(column, ascending);
}

CSortHeaderCtrl::CSortHeaderCtrl(QWidget* parent) : QHeaderView(Qt::Horizontal, parent)
{
    setSectionsClickable(true);
    setHighlightSections(false);
    setStretchLastSection(false);
    // Lets sections be narrower than the style's minimum, down to zero.
    setMinimumSectionSize(0);
    setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
}

void CSortHeaderCtrl::SetSortArrow(int column, bool ascending)
{
    m_iSortColumn = column;
    m_bSortAscending = ascending ? 1 : 0;
    // A column stays in the owner-drawn set after the sort moves elsewhere, so it keeps this
    // class's drawing, just without an arrow.
    m_ownerDrawn.insert(column);
    viewport()->update();
}

void CSortHeaderCtrl::mousePressEvent(QMouseEvent* event)
{
    // Remembered so DrawItem shifts that section's text by (1, 2) for a pressed look; the release
    // clears it and repaints.
    m_pressedSection = logicalIndexAt(event->position().toPoint());
    QHeaderView::mousePressEvent(event);
}

void CSortHeaderCtrl::mouseReleaseEvent(QMouseEvent* event)
{
    m_pressedSection = -1;
    QHeaderView::mouseReleaseEvent(event);
    viewport()->update();
}

void CSortHeaderCtrl::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const
{
    // Sections never given an arrow are painted by the style.
    if (!IsOwnerDrawn(logicalIndex))
        return QHeaderView::paintSection(painter, rect, logicalIndex);
    // DrawItem changes the clip and the pen; save and restore keep them from leaking into other
    // sections.
    painter->save();
    DrawItem(*painter, rect, logicalIndex);
    painter->restore();
}

void CSortHeaderCtrl::DrawItem(QPainter& painter, const QRect& rect, int logicalIndex) const
{
    painter.setClipRect(rect);
    painter.fillRect(rect, palette().button());
    // The section edges, as the style draws them on the other items.
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(rect.topRight(), rect.bottomRight());
    painter.drawLine(rect.bottomLeft(), rect.bottomRight());

    const QString text = model() ? model()->headerData(logicalIndex, Qt::Horizontal).toString() : QString();
    const int alignment = model() ? model()->headerData(logicalIndex, Qt::Horizontal, Qt::TextAlignmentRole).toInt()
                                  : int(Qt::AlignLeft);
    QRect textRect = rect;
    if (logicalIndex == m_pressedSection)
        textRect.translate(1, 2);
    // o is a quarter of the height: for height 20, o is 5, the sort column reserves 15 pixels on
    // the right for the arrow, and the text keeps 5 pixels of padding on each side.
    const int o = rect.height() / 4;
    const bool sortColumn = logicalIndex == m_iSortColumn;
    if (sortColumn)
        textRect.setRight(textRect.right() - 3 * o);
    textRect.adjust(o, 0, -o, 0);
    // No text is drawn when the padding and the arrow leave no room.
    if (textRect.width() > 0) {
        Qt::Alignment flags = Qt::AlignVCenter;
        // Only the horizontal part of the model's alignment is used; the text is always centred
        // vertically.
        if (alignment & Qt::AlignHCenter)
            flags |= Qt::AlignHCenter;
        else if (alignment & Qt::AlignRight)
            flags |= Qt::AlignRight;
        painter.setPen(palette().color(QPalette::ButtonText));
        painter.drawText(textRect, int(flags) | Qt::TextSingleLine,
                         fontMetrics().elidedText(text, Qt::ElideRight, textRect.width()));
    }
    if (!sortColumn)
        return;

    const QPen highlight(palette().color(QPalette::Light), 1);
    const QPen shadow(palette().color(QPalette::Dark), 1);
    // rx is one past the right edge. The arrow uses two pens for a bevel: Light for the lit edges,
    // Dark for the shaded ones.
    const int rx = rect.left() + rect.width();
    const int top = rect.top();
    const int bottom = rect.top() + rect.height();
    // Ascending points up: apex at (rx - 2o, top + o), base along bottom - o - 2; with o = 5 the
    // apex sits 10 pixels left of rx and the base runs from rx - 17 to rx - 5.
    if (m_bSortAscending) {
        painter.setPen(highlight);
        painter.drawPolyline(QPolygon({QPoint(rx - 2 * o, top + o), QPoint(rx - o, bottom - o - 2),
                                       QPoint(rx - 3 * o - 2, bottom - o - 2)}));
        painter.setPen(shadow);
        painter.drawLine(rx - 3 * o - 1, bottom - o - 2, rx - 2 * o, top + o - 1);
    } else {
        // Descending mirrors it: the top edge runs along top + o and the apex points down to
        // bottom - o - 2.
        painter.setPen(highlight);
        painter.drawLine(rx - o - 1, top + o, rx - 2 * o - 1, bottom - o - 2);
        painter.setPen(shadow);
        painter.drawPolyline(QPolygon({QPoint(rx - 2 * o - 2, bottom - o - 2), QPoint(rx - 3 * o - 1, top + o),
                                       QPoint(rx - o - 1, top + o)}));
    }
}

#pragma once

#include <QHeaderView>
#include <QSet>
#include <QStringList>
#include <QTableView>

#include <vector>

class QAbstractTableModel;

// The header of a CSortListCtrl: draws the sort column's item itself, with an arrow that
// points up for ascending and down for descending order.
class CSortHeaderCtrl final : public QHeaderView
{
    Q_OBJECT
public:
    explicit CSortHeaderCtrl(QWidget* parent = nullptr);

    void SetSortArrow(int column, bool ascending);
    // An item drawn by SetSortArrow once stays drawn by this class.
    bool IsOwnerDrawn(int column) const { return m_ownerDrawn.contains(column); }

    int m_iSortColumn = -1;
    int m_bSortAscending = 1;

protected:
    void paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void DrawItem(QPainter& painter, const QRect& rect, int logicalIndex) const;

    QSet<int> m_ownerDrawn;
    int m_pressedSection = -1;
};

// A report list set up from one column specification ("Index,0;Word,100;Score,-50": heading,
// width, negative or zero for right-aligned), holding its own copy of every cell text, and
// sorted by any column by a click on its header.
class CSortListCtrl final : public QTableView
{
    Q_OBJECT
public:
    explicit CSortListCtrl(QWidget* parent = nullptr);
    ~CSortListCtrl() override;

    // False when a column could not be created (no room left for columns).
    bool SetHeadings(const QString& specification);
    // One text per column (missing ones are empty) and the caller's key of the item, which
    // follows it through sorting; returns the new item's index.
    int AddItem(const QStringList& texts, int key = -1);
    // -1 for an item out of range or added without a key.
    int ItemKey(int item) const;
    void ClearItems();
    void Sort(int column, bool ascending);

    int ItemCount() const;
    QString ItemText(int item, int column) const;
    // A width of 0 hides the column. ColumnWidth is the width set, also for a last column
    // that the header stretches to the list's edge.
    void SetColumnWidth(int column, int width);
    int ColumnWidth(int column) const;
    // First selected item, -1 for none.
    int SelectedItem() const;
    // Selects and focuses one item, as a user's click does.
    void SelectItem(int item);

    // The sort comparison: by number when the first text is all digits (or empty), by date
    // when it reads dd/mm/yyyy, else by the locale's text order. Descending swaps the texts.
    static int CompareItems(const QString& first, const QString& second, bool ascending);

    CSortHeaderCtrl& Header() { return *m_ctlHeader; }

    int m_iNumColumns = 0;
    int m_iSortColumn = -1;
    int m_bSortAscending = 1;

signals:
    // The selected item changed (also when the selection was removed).
    void ItemChanged();
    void RightClicked(const QPoint& globalPos);

protected:
    void changeEvent(QEvent* event) override;

private:
    void OnColumnClick(int column);

    class Model;
    Model* m_model = nullptr;
    CSortHeaderCtrl* m_ctlHeader = nullptr;
};

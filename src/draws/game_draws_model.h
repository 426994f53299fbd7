#pragma once

#include <QAbstractTableModel>

#include <memory>

namespace nb {

class DateService;
struct GameDraws;

// The draws of a game database as the database screen shows them, newest first: Record,
// Date, the main numbers, then the bonus numbers under their own headings ("B1" for a
// separate pool, "S1" for supplementaries). A row's texts are made when the view asks for
// them, so 100,000 draws cost no more to show than 20.
class GameDrawsModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit GameDrawsModel(const DateService& dates, QObject* parent = nullptr);

    // The draws shown (null: none); the model shows them as they are now.
    void setDraws(std::shared_ptr<const GameDraws> draws);
    // The newest draw was appended to the draws shown.
    void drawAppended();

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    const DateService& m_dates;
    std::shared_ptr<const GameDraws> m_draws;
    int m_rows = 0;
};

} // namespace nb

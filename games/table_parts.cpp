#include "games/table_parts.h"

#include "engine/card_images.h"

namespace quillon {

Rect StockRect(Point place, const CardShoe& shoe) { return CardRect(ShoeTopPoint(place.x, place.y, shoe)); }

void DrawStock(CardCanvas& canvas, Point place, const CardShoe& shoe, bool canRecycle) {
    const int layers = StackLayers(shoe.Left());
    if (layers == 0) {
        canvas.DrawEmptyStock(place, canRecycle);
        return;
    }
    const int back = canvas.ChosenBack();
    for (int k = 0; k < layers; ++k) canvas.DrawCardBack({place.x - 2 * k, place.y - k}, back);
}

}  // namespace quillon

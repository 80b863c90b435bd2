/*
 * Checks the control table against the layout and the service catalogue. Every control's rectangle
 * lies inside the client area and inside its group box. The radio buttons, taken in table order,
 * run row by row through services 1 to kServiceCount with matching names, captions and selection.
 * 标签2 starts with a fixed text that SameSourceNotice also gives.
 */
#include <gtest/gtest.h>

#include "app/app_texts.h"
#include "app/window_layout.h"
#include "services/catalogue.h"

namespace {

// Edges count as inside: an inner {10, 10, 5, 5} in an outer {0, 0, 15, 15} ends at 15 and passes.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x && inner.y >= outer.y &&
           inner.x + inner.width <= outer.x + outer.width &&
           inner.y + inner.height <= outer.y + outer.height;
}

TEST(WindowLayout, EveryControlLiesInsideTheClientAreaAndItsGroupBox) {
    const Rect client{0, 0, kClientWidth, kClientHeight};
    for (const ControlSpec& spec : kControls) {
        SCOPED_TRACE(spec.name);
        EXPECT_TRUE(Inside(ClientRectOf(spec.control), client));
        // parent is an index into kControls; a negative value means the control has no group box.
        if (spec.parent >= 0) {
            EXPECT_EQ(kControls[spec.parent].kind, ControlKind::kGroupBox);
            EXPECT_TRUE(
                Inside(ClientRectOf(spec.control), ClientRectOf(kControls[spec.parent].control)));
        }
    }
}

TEST(WindowLayout, RadioButtonsReadRowByRowAreTheServicesInOrder) {
    int previousService = 0;
    // Starting at -1 lets the first radio pass the order check whatever its position.
    Rect previous{-1, -1, 0, 0};
    for (const ControlSpec& spec : kControls) {
        if (spec.kind != ControlKind::kRadioButton) continue;
        const Rect rect = ClientRectOf(spec.control);
        // Each radio lies below the one before it, or on the same row to its right.
        EXPECT_TRUE(rect.y > previous.y || (rect.y == previous.y && rect.x > previous.x))
            << spec.name;
        const int service = ServiceOfRadio(spec.control);
        EXPECT_EQ(service, previousService + 1);
        EXPECT_EQ(std::string(spec.name), std::string("单选框_") + ServiceById(service)->key);
        EXPECT_EQ(InitialTextOf(spec.control), ServiceById(service)->caption);
        EXPECT_EQ(RadioOfService(service), spec.control);
        EXPECT_EQ(spec.selected, service == 1);
        previous = rect;
        previousService = service;
    }
    EXPECT_EQ(previousService, kServiceCount);
    // A control that is not a radio maps to service 0.
    EXPECT_EQ(ServiceOfRadio(Control::按钮), 0);
}

// The notice under the buttons names the services reached through the aggregator, as the
// catalogue has them.
TEST(WindowLayout, TheSameSourceNoticeNamesTheAggregatorsServices) {
    EXPECT_EQ(
        InitialTextOf(Control::标签2),
        "2\xA1\xA2"
        "4\xA1\xA2"
        "10\xA1\xA2"
        "11\xA1\xA2"
        "12\xCD\xAC\xD4\xB4\xA3\xAC\xC8\xE7\xD0\xE8\xD1\xE9\xD6\xA4\xC7\xEB\xCA\xD4\xC6\xE4\xCB\xFB"
        "\r\n"
        "\xC5\xBC\xB6\xFB\xBB\xF1\xC8\xA1\xCA\xB1\xBC\xE4\xB3\xA4\xC9\xF5\xD6\xC1\xCA\xA7\xB0\xDC"
        "\xA3\xAC\xC7\xEB\xD4\xD9\xB4\xCE\xB3\xA2\xCA\xD4");
    EXPECT_EQ(InitialTextOf(Control::标签2), SameSourceNotice());
}

}  // namespace

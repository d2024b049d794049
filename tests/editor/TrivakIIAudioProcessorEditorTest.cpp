/*
 * Checks how the editor's size follows the stored size factor, against a base of 1275 by 800
 * pixels. The factor is width / 1275, and the editor writes it back into guiSizeFactor after each
 * resize. The tests cover opening at the stored factor, the header's size_plus and size_minus
 * buttons, the parameter driving the window, and the corner-resize constrainer.
 */
#include "EditorTestHelpers.h"

#include "parameters/SynthParameters.h"

namespace
{
    using namespace EditorTest;

    float storedFactor (OpenEditor& open)
    {
        return open.processor.synthGroup->guiSizeFactor->get();
    }
}

TEST (EditorSize, OpensAtTheStoredSizeFactor)
{
    TrivakII processor;
    *processor.synthGroup->guiSizeFactor = 1.5f;
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditorIfNeeded());

    // 1.5 × 1275 = 1912.5, which truncates to 1912; the height is 1.5 × 800 = 1200.
    EXPECT_EQ (editor->getWidth(), 1912);
    EXPECT_EQ (editor->getHeight(), 1200);
    // The stored factor is recomputed from the truncated width: 1912 / 1275 ≈ 1.4996, not the 1.5
    // that was set.
    EXPECT_FLOAT_EQ (processor.synthGroup->guiSizeFactor->get(), 1912.0f / 1275.0f);

    // The main panel is scaled to fill the width.
    auto* main = editor->getChildComponent (0);
    // mat00 is the x scale of the panel's affine transform, so the panel drawn at 1275 wide fills
    // the editor.
    EXPECT_FLOAT_EQ (main->getTransform().mat00, 1912.0f / 1275.0f);
    editor.reset();
}

TEST (EditorSize, SizeButtonsStepByATenthWithinLimits)
{
    struct Case
    {
        int startWidth;
        const char* button;
        int expectedWidth, expectedHeight;
    };

    // Traces: 1275 × 1.1 = 1402.5 gives 1402 by 880. 2486 / 1275 ≈ 1.9498, ×10 = 19.498, rint
    // gives 19, so 1.9 + 0.1 = 2.0 and the width is 2550.
    const Case cases[] = {
        { 1275, "size_plus", 1402, 880 },     // 1.1 x, truncated
        { 1275, "size_minus", 1147, 720 },
        { 700, "size_minus", 700, 439 },      // rint (5.49) / 10 = 0.5: already the smallest
        { 2550, "size_plus", 2550, 1600 },    // 2.0: already the biggest
        { 2486, "size_plus", 2550, 1600 },    // rounds to 1.9, one more step reaches 2.0
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (testing::Message() << c.button << " at width " << c.startWidth);
        OpenEditor open;
        // The height keeps the 1275:800 ratio by integer division: 700 × 800 / 1275 = 439.
        open.editor->setSize (c.startWidth, c.startWidth * 800 / 1275);
        click (open.main().findHeaderControl (c.button));

        EXPECT_EQ (open.editor->getWidth(), c.expectedWidth);
        EXPECT_EQ (open.editor->getHeight(), c.expectedHeight);
        EXPECT_FLOAT_EQ (storedFactor (open), (float) c.expectedWidth / 1275.0f);
    }
}

TEST (EditorSize, SizeFactorParameterResizesTheWindow)
{
    OpenEditor open;
    auto* factor = open.processor.synthGroup->guiSizeFactor;

    for (auto value : { 0.8f, 2.0f, 0.5f })
    {
        SCOPED_TRACE (value);
        *factor = value;
        // The int cast truncates, so 0.5 gives 637 wide, not 638.
        EXPECT_EQ (open.editor->getWidth(), (int) (value * 1275.0f));
        EXPECT_EQ (open.editor->getHeight(), (int) (value * 800.0f));
        // The editor stores the factor its width stands for; no further step.
        EXPECT_NEAR (factor->get(), value, 1.0f / 1275.0f);
    }
}

TEST (EditorSize, CornerResizingKeepsTheAspectRatioAndLimits)
{
    OpenEditor open;
    auto* constrainer = open.editor->getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_DOUBLE_EQ (constrainer->getFixedAspectRatio(), 1275.0 / 800.0);
    // The minimum width is half of 1275, truncated; the maximums are exactly twice the base size.
    EXPECT_EQ (constrainer->getMinimumWidth(), 637);
    EXPECT_EQ (constrainer->getMinimumHeight(), 400);
    EXPECT_EQ (constrainer->getMaximumWidth(), 2550);
    EXPECT_EQ (constrainer->getMaximumHeight(), 1600);

    // The box is far too wide for its height, so the constrainer must shrink and reshape it.
    juce::Rectangle<int> bounds (0, 0, 3000, 900);
    // The four flags say a bottom-right corner drag: the bottom and right edges stretch, the top
    // and left stay.
    constrainer->checkBounds (bounds, open.editor->getBounds(), juce::Desktop::getInstance().getDisplays().getTotalBounds (true),
                              false, false, true, true);
    EXPECT_LE (bounds.getWidth(), 2550);
    // The tolerance allows for the integer rounding of the constrained width and height.
    EXPECT_NEAR ((double) bounds.getWidth() / bounds.getHeight(), 1275.0 / 800.0, 0.01);
}

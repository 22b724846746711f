/*
 * Hands the form line to the panel through the context and returns a bare widget for it.
 */
#include "VeltrimForm.h"
#include "WidgetBuildContext.h"

std::unique_ptr<PanelWidget> VeltrimForm::build (const WidgetDescription& description, WidgetBuildContext& context)
{
    context.applyForm (description);
    return std::make_unique<VeltrimForm>();
}

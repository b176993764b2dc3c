#include "engine/content/ContentCheck.h"

#include <set>

#include "engine/content/ContentLibrary.h"
#include "engine/content/SceneDump.h"
#include "engine/core/Resources.h"

namespace engine::content {

std::string ContentSummary::ToString() const {
    return "content ok: " + std::to_string(scenes) + " scenes, " + std::to_string(templates) + " templates, " +
           std::to_string(assets) + " assets and resources";
}

ContentSummary CheckContent(ErrorSink& errors) {
    ContentLibrary& library = ContentLibrary::Get();
    ContentSummary summary;
    // A file used by several others is reported by each use: every error is given once all the same.
    ErrorSink found;
    for (const std::string& scene : library.BuildList(found)) {
        DumpSceneFile(scene, found);
        ++summary.scenes;
    }
    for (const std::string& name : library.List("templates")) {
        ErrorSink templateErrors;
        if (library.FindTemplate(name, templateErrors) == nullptr && templateErrors.Empty())
            templateErrors.Add(library.TemplatePath(name), "", "the template does not load");
        found.Append(templateErrors);
        ++summary.templates;
    }
    // Assets and resources share one name space: a name found in both folders is one (erroneous) asset.
    std::set<std::string> assetNames;
    for (const char* folder : {"assets", "resources"})
        for (const std::string& name : library.List(folder)) assetNames.insert(name);
    for (const std::string& name : assetNames) {
        library.FindAsset(name, found);
        ++summary.assets;
    }
    ErrorSink once;
    once.AppendNew(found);
    errors.Append(once);
    return summary;
}

}  // namespace engine::content

/*
 * Reads and writes Template files: compound files holding a version stream, an info stream with
 * the header, a stream of control records and an optional logo stream. Every reader first goes
 * through openTemplate, which refuses any version but TEMPLATE_FILE_VERSION. Readers fill their
 * out-parameters only after every read has succeeded, so a failure leaves them as they were.
 * Writing builds all streams in a new file, then commits it with the old file kept as the backup.
 */
#include "show/template_file.h"

#include "common/byte_reader.h"
#include "common/byte_writer.h"
#include "common/string_table.h"
#include "platform/compound/compound_file.h"
#include "show/control_record.h"
#include "show/file_streams.h"

namespace j4::show {

namespace {
// Stream names come from the shared string table.
const char* const VERSION_STREAM = common::stringText(common::STR_TEMPLATE_VERSION_STREAM);
const char* const INFO_STREAM = common::stringText(common::STR_TEMPLATE_INFO_STREAM);
const char* const CONTROLS_STREAM = common::stringText(common::STR_TEMPLATE_CONTROLS_STREAM);
const char* const LOGO_STREAM = common::stringText(common::STR_TEMPLATE_LOGO_STREAM);

// A null error pointer drops the message, for callers wanting only the yes or no.
void setError(std::string* error, std::string text) {
    if (error) *error = std::move(text);
}

// Opens the file and checks the version stream.
bool openTemplate(const std::string& path, platform::CompoundFile& file, std::string* error) {
    auto opened = platform::CompoundFile::openRead(path);
    if (!opened) {
        setError(error, path + ": " + opened.error().message);
        return false;
    }
    file = std::move(opened.value());
    std::vector<uint8_t> bytes;
    // A missing or unreadable version stream fails here, before the version is judged.
    if (!readStream(file.root(), VERSION_STREAM, bytes, error)) return false;
    common::ByteReader in(bytes);
    const int32_t version = in.int32("Template version");
    // A stream too short for four bytes leaves the reader not ok, and is refused like a wrong
    // version.
    if (!in.ok() || version != TEMPLATE_FILE_VERSION) {
        setError(error, path + ": not a Template file (version " + std::to_string(version) + ")");
        return false;
    }
    return true;
}

bool readHeader(const platform::CompoundFile& file, TemplateHeader& header, std::string* error) {
    std::vector<uint8_t> bytes;
    return readStream(file.root(), INFO_STREAM, bytes, error) &&
           decodeTemplateInfo(bytes, header, error);
}
}  // namespace

// The field order here must match decodeTemplateInfo: identity, control count, creator id, name.
std::vector<uint8_t> encodeTemplateInfo(const TemplateHeader& header) {
    common::ByteWriter out;
    out.identity(header.identity);
    out.int32(header.controlCount);
    out.int32(header.creatorId);
    out.string(header.name);
    return out.take();
}

bool decodeTemplateInfo(const std::vector<uint8_t>& bytes, TemplateHeader& header,
                        std::string* error) {
    common::ByteReader in(bytes);
    TemplateHeader read;
    read.identity = in.identity("Template identity");
    read.controlCount = in.int32("Template control count");
    read.creatorId = in.int32("creator id");
    read.name = in.string("Template name");
    // A negative count is refused, since it is later the number of control records to load.
    if (in.ok() && read.controlCount < 0) in.fail("negative control count");
    if (!in.ok()) {
        setError(error, "Template Info: " + in.error());
        return false;
    }
    // Assigned only on success, so a failed decode leaves the caller's header unchanged.
    header = std::move(read);
    return true;
}

bool readTemplateHeader(const std::string& path, TemplateHeader& header, std::string* error) {
    platform::CompoundFile file;
    return openTemplate(path, file, error) && readHeader(file, header, error);
}

bool readTemplateFile(const std::string& path, TemplateHeader& header, ControlList& controls,
                      std::string* error) {
    platform::CompoundFile file;
    TemplateHeader read;
    // The header goes to a local first, because its control count drives the record loading below.
    if (!openTemplate(path, file, error) || !readHeader(file, read, error)) return false;
    std::vector<uint8_t> bytes;
    if (!readStream(file.root(), CONTROLS_STREAM, bytes, error)) return false;
    common::ByteReader in(bytes);
    ControlList list;
    // Exactly controlCount records are read from the controls stream. Any failing record fails the
    // whole file.
    if (!loadControlList(in, read.controlCount, list)) {
        setError(error, path + ": Controls: " + in.error());
        return false;
    }
    header = std::move(read);
    controls = std::move(list);
    return true;
}

bool templateFileHasLogo(const std::string& path) {
    platform::CompoundFile file;
    if (!openTemplate(path, file, nullptr)) return false;
    const auto logo = file.root().stat(LOGO_STREAM);
    // The entry must be a stream. A storage of that name does not count as a logo.
    return logo.ok() && logo.value().type == platform::EntryType::Stream;
}

bool readTemplateLogo(const std::string& path, std::vector<uint8_t>& logo) {
    platform::CompoundFile file;
    return openTemplate(path, file, nullptr) && readStream(file.root(), LOGO_STREAM, logo, nullptr);
}

// For example, show.tpl backs up to show.tpl.bak.
std::string templateBackupPath(const std::string& path) {
    return path + ".bak";
}

bool writeTemplateFile(const std::string& path, const TemplateHeader& header,
                       const ControlList& controls, const std::vector<uint8_t>* logo,
                       std::string* error) {
    // A null logo means the file gets no logo stream. An empty one is refused.
    if (logo && logo->empty()) {
        setError(error, "the logo image is empty");
        return false;
    }
    // The reader loads exactly the header's count of records, so the two must agree.
    if (header.controlCount != static_cast<int32_t>(controls.size())) {
        setError(error, "control count does not match the controls");
        return false;
    }
    auto created = platform::CompoundFile::create(path);
    if (!created) {
        setError(error, path + ": " + created.error().message);
        return false;
    }
    platform::CompoundFile& file = created.value();
    platform::Storage root = file.root();

    common::ByteWriter version;
    version.int32(TEMPLATE_FILE_VERSION);
    common::ByteWriter records;
    // All records are encoded in memory before any stream is written.
    saveControlList(records, controls);
    bool ok = writeStream(root, VERSION_STREAM, version.bytes(), error) &&
              writeStream(root, INFO_STREAM, encodeTemplateInfo(header), error) &&
              writeStream(root, CONTROLS_STREAM, records.bytes(), error);
    // The logo is written only after the three required streams succeed.
    if (ok && logo) ok = writeStream(root, LOGO_STREAM, *logo, error);
    if (!ok) return false;  // nothing reached the disk
    // The layer writes a temporary file and renames it over the path; the old file
    // becomes the backup without the path ever being missing.
    platform::CommitOptions options;
    options.backupPath = templateBackupPath(path);
    const auto committed = file.commit(options);
    if (!committed) {
        setError(error, path + ": " + committed.error().message);
        return false;
    }
    return true;
}

}  // namespace j4::show

/*
 * Builds the bodies of FILE-HEADER, ORIGIN, CHANNEL and FRAME sets by chaining calls on an Eflr.
 * Each builder first writes the set and a template of labels, then the objects, each followed by
 * its values. The values carry neither label nor code, so they belong to the template's columns by
 * position alone: a column added, dropped or moved there needs the same change in the values,
 * which must be encoded in that column's code.
 */
#include "testsupport/dlis_sets.h"

#include "testsupport/eflr.h"

namespace testsupport::dlis {

namespace {

Attribute label_and_code(std::string label, rp66::RepCode code) {
  return {.label = std::move(label), .representation_code = code};
}

// The count is left out as well, so the template's default of one element holds; an attribute with
// another number of elements has to set it.
Attribute value_of(Bytes value) { return {.value = std::move(value)}; }

std::string as_text(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// The ORIGIN columns both versions begin with, FILE-ID to FILE-TYPE, the
// set and file numbers in `numbers`; and an origin's values of them.
void origin_identity_columns(Eflr& body, rp66::RepCode numbers) {
  body.attribute(label_and_code("FILE-ID", rp66::ASCII))
      .attribute(label_and_code("FILE-SET-NAME", rp66::IDENT))
      .attribute(label_and_code("FILE-SET-NUMBER", numbers))
      .attribute(label_and_code("FILE-NUMBER", numbers))
      .attribute(label_and_code("FILE-TYPE", rp66::IDENT));
}

// The code in `numbers` must be the one given to origin_identity_columns: file number 1 takes one
// byte as UVARI but four as ULONG, and a reader goes by the template.
void origin_identity_values(Eflr& body, const OriginFields& o, rp66::RepCode numbers) {
  body.attribute(value_of(rp66::encode(rp66::ASCII, {o.file_id})))
      .attribute(value_of(rp66::encode(rp66::IDENT, {o.file_set_name})))
      .attribute(value_of(rp66::encode(numbers, {int64_t{o.file_set_number}})))
      .attribute(value_of(rp66::encode(numbers, {int64_t{o.file_number}})))
      .attribute(value_of(rp66::encode(rp66::IDENT, {o.file_type})));
}

}  // namespace

Bytes file_header_body(uint32_t sequence_number, std::string_view id, const rp66::ObName& name) {
  // With the default name the set takes 13 bytes, the two template attributes 18 and 5, and the
  // object 5, which makes 41. A descriptor and a length byte then put the number at offset 43, and
  // its ten characters plus two more such bytes put the ID at 55.
  Bytes sequence;
  put_right_number(sequence, sequence_number, 10);
  Bytes padded_id;
  put_field(padded_id, id, 65);
  Eflr body;
  body.set("FILE-HEADER")
      .attribute(label_and_code("SEQUENCE-NUMBER", rp66::ASCII))
      .attribute(label_and_code("ID", rp66::ASCII))
      .object(name)
      .attribute(value_of(rp66::encode(rp66::ASCII, {as_text(sequence)})))
      .attribute(value_of(rp66::encode(rp66::ASCII, {as_text(padded_id)})));
  return body.bytes();
}

Bytes origin_body(const std::vector<OriginFields>& origins) {
  Eflr body;
  body.set("ORIGIN");
  origin_identity_columns(body, rp66::UVARI);
  body.attribute(label_and_code("PRODUCT", rp66::ASCII))
      .attribute(label_and_code("CREATION-TIME", rp66::DTIME))
      .attribute(label_and_code("WELL-NAME", rp66::ASCII))
      .attribute(label_and_code("COMPANY", rp66::ASCII));
  for (const OriginFields& o : origins) {
    body.object(o.name);
    origin_identity_values(body, o, rp66::UVARI);
    body.attribute(value_of(rp66::encode(rp66::ASCII, {o.product})))
        .attribute(value_of(rp66::encode(rp66::DTIME, {o.creation_time})))
        .attribute(value_of(rp66::encode(rp66::ASCII, {o.well_name})))
        .attribute(value_of(rp66::encode(rp66::ASCII, {o.company})));
  }
  return body.bytes();
}

Bytes file_header_body_v2(const FileHeaderV2Fields& fields) {
  Eflr body;
  // Unlike in version 1, the ID is not padded, so its length moves whatever follows it.
  body.set_v2({.tag = fields.name.origin,
               .type = "FILE-HEADER",
               .further_number = fields.further_number})
      .attribute(label_and_code("SEQUENCE-NUMBER", rp66::ULONG))
      .attribute(label_and_code("ID", rp66::ASCII))
      .attribute(label_and_code("END-OF-STORAGE-SET", rp66::STATUS))
      .attribute(label_and_code("CONTENT-STANDARD-CODE", rp66::ULONG))
      .attribute({.label = "CONTENT-STANDARD"})
      .attribute({.label = "CONTENT-STANDARD-EDITION"})
      .object_v2(fields.name)
      .attribute(value_of(rp66::encode(rp66::ULONG, {int64_t{fields.sequence_number}})))
      .attribute(value_of(rp66::encode(rp66::ASCII, {fields.id})))
      .attribute(value_of(rp66::encode(rp66::STATUS, {int64_t{fields.end_of_storage_set}})))
      .absent_attribute()
      .absent_attribute()
      .absent_attribute();
  return body.bytes();
}

Bytes origin_body_v2(uint32_t tag, const std::vector<OriginFields>& origins) {
  Eflr body;
  body.set_v2({.tag = tag, .type = "ORIGIN"});
  origin_identity_columns(body, rp66::ULONG);
  body.attribute(label_and_code("CREATION-TIME", rp66::DTIME))
      .attribute(label_and_code("SCHEMA-CODE", rp66::ULONG));
  for (const OriginFields& o : origins) {
    body.object_v2(o.name);
    origin_identity_values(body, o, rp66::ULONG);
    body.attribute(value_of(rp66::encode(rp66::DTIME, {o.creation_time})));
    // A schema code of 0 is present and gets written; an unset one becomes an absent attribute,
    // which still fills the seventh column.
    if (o.schema_code) {
      body.attribute(value_of(rp66::encode(rp66::ULONG, {int64_t{*o.schema_code}})));
    } else {
      body.absent_attribute();
    }
  }
  return body.bytes();
}

Bytes channel_body(const std::vector<ChannelFields>& channels) {
  Eflr body;
  body.set("CHANNEL")
      .attribute(label_and_code("LONG-NAME", rp66::ASCII))
      .attribute(label_and_code("REPRESENTATION-CODE", rp66::USHORT))
      .attribute(label_and_code("UNITS", rp66::UNITS))
      .attribute(label_and_code("DIMENSION", rp66::UVARI));
  for (const ChannelFields& c : channels) {
    Bytes dimension;
    // Dimension {4, 300} gives the bytes 04 81 2C: a UVARI takes one byte below 128 and two or
    // four from there on, so the count can't be told from the byte length.
    for (uint32_t d : c.dimension) rp66::put_uvari(dimension, d);
    Attribute dimension_attribute = value_of(dimension);
    // A single element needs no count, as one is the default. {4, 300} gets count 2, and an empty
    // list gets count 0 with no value bytes.
    if (c.dimension.size() != 1) dimension_attribute.count = c.dimension.size();
    // The representation code is a USHORT, a single byte, so it goes in as it is.
    body.object(c.name)
        .attribute(value_of(rp66::encode(rp66::ASCII, {c.long_name})))
        .attribute(value_of(Bytes{c.representation_code}))
        .attribute(value_of(rp66::encode(rp66::UNITS, {c.units})))
        .attribute(dimension_attribute);
  }
  return body.bytes();
}

Bytes frame_body(const std::vector<FrameFields>& frames) {
  Eflr body;
  body.set("FRAME")
      .attribute(label_and_code("CHANNELS", rp66::OBNAME))
      .attribute(label_and_code("INDEX-TYPE", rp66::IDENT));
  for (const FrameFields& f : frames) {
    Bytes channels;
    // The count is written even for one channel and must equal the number of names joined here,
    // since a reader needs it to find where the list ends.
    for (const rp66::ObName& c : f.channels) rp66::put_obname(channels, c);
    body.object(f.name).attribute(
        {.count = static_cast<uint32_t>(f.channels.size()), .value = channels});
    if (f.index_type.empty()) {
      body.absent_attribute();
    } else {
      body.attribute(value_of(rp66::encode(rp66::IDENT, {f.index_type})));
    }
  }
  return body.bytes();
}

}  // namespace testsupport::dlis

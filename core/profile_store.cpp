#include "core/profile_store.h"

#include <algorithm>
#include <bit>
#include <climits>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <vector>

#include "core/scratch_file.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#include <xmmintrin.h>
#endif

namespace vel {
namespace {

static_assert(sizeof(ScratchRecord) == kScratchRecordBytes);
static_assert(ScratchFile::kMaxRecords == kMaxPoints - kMemoryPoints);

void PutU32(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v);
  at[1] = static_cast<uint8_t>(v >> 8);
  at[2] = static_cast<uint8_t>(v >> 16);
  at[3] = static_cast<uint8_t>(v >> 24);
}

uint32_t GetU32(const uint8_t* at) {
  return static_cast<uint32_t>(at[0]) | static_cast<uint32_t>(at[1]) << 8 |
         static_cast<uint32_t>(at[2]) << 16 | static_cast<uint32_t>(at[3]) << 24;
}

// The record layout is little-endian whatever the host's byte order.
// Written straight into its place: a record built aside and copied costs a
// stalled reload for every point of a run.
void EncodePointAt(const DataPoint& p, uint8_t* r) {
  if constexpr (std::endian::native == std::endian::little) {
    // There the record is the point's own first 18 bytes.
    static_assert(offsetof(DataPoint, timeOfDay) == 12 && offsetof(DataPoint, flags) == 16);
    std::memcpy(r, &p, kScratchRecordBytes);
    return;
  }
  PutU32(&r[0], std::bit_cast<uint32_t>(p.station));
  PutU32(&r[4], std::bit_cast<uint32_t>(p.conductivity));
  PutU32(&r[8], std::bit_cast<uint32_t>(p.inphase));
  PutU32(&r[12], std::bit_cast<uint32_t>(p.timeOfDay));
  const auto flags = static_cast<uint16_t>(p.flags);
  r[16] = static_cast<uint8_t>(flags);
  r[17] = static_cast<uint8_t>(flags >> 8);
}

ScratchRecord EncodePoint(const DataPoint& p) {
  ScratchRecord r{};
  EncodePointAt(p, r.data());
  return r;
}

DataPoint DecodePointAt(const uint8_t* r) {
  DataPoint p;
  p.station = std::bit_cast<float>(GetU32(&r[0]));
  p.conductivity = std::bit_cast<float>(GetU32(&r[4]));
  p.inphase = std::bit_cast<float>(GetU32(&r[8]));
  p.timeOfDay = std::bit_cast<float>(GetU32(&r[12]));
  p.flags = static_cast<int16_t>(static_cast<uint16_t>(r[16] | r[17] << 8));
  return p;
}

DataPoint DecodePoint(const ScratchRecord& r) {
  return DecodePointAt(r.data());
}

// A point takes more room than its record, so a run of records read into
// the tail of the points' own storage decodes in place from the front: point
// i ends at 20 (i + 1) bytes, never past the start of record i + 1 at
// 2 n + 18 (i + 1) for i < n. No buffer aside, nothing zeroed, one copy.
static_assert(sizeof(DataPoint) >= kScratchRecordBytes);
constexpr size_t kPointGap = sizeof(DataPoint) - kScratchRecordBytes;

Status ReadAndDecodeInPlace(ScratchFile& scratch, int firstRecord, std::span<DataPoint> points) {
  auto* storage = reinterpret_cast<uint8_t*>(points.data());
  uint8_t* records = storage + kPointGap * points.size();
  const std::span<uint8_t> bytes(records, points.size() * kScratchRecordBytes);
  if (Status read = scratch.ReadRecords(firstRecord, bytes); !read.ok()) {
    // What was read of a file cut short is not handed out.
    std::fill(points.begin(), points.end(), DataPoint{});
    return read;
  }
  for (size_t i = 0; i < points.size(); ++i) {
    // The record is loaded whole before the point over it is stored.
    const DataPoint point = DecodePointAt(records + i * kScratchRecordBytes);
    points[i] = point;
  }
  return Status::Ok();
}

bool InRange(int index) {
  return index >= 1 && index <= kMaxPoints;
}

}  // namespace

ProfileStore::ProfileStore()
    : memory_(std::make_unique<std::array<DataPoint, kMemoryPoints + 1>>()) {}

ProfileStore::~ProfileStore() = default;

Status ProfileStore::OpenScratch(const std::string& directory) {
  // A second start-up on the same store lets go of the first file (kept, as
  // a crash would leave it) before taking a name again.
  scratch_.reset();
  auto opened = ScratchFile::Open(directory);
  if (!opened.ok()) return opened.status();
  scratch_ = std::move(opened.value());
  return Status::Ok();
}

void ProfileStore::CloseAndDeleteScratch() {
  if (scratch_ == nullptr) return;
  scratch_->CloseAndDelete();
  scratch_.reset();
}

void ProfileStore::ReleaseScratch() {
  scratch_.reset();
}

std::string ProfileStore::scratchPath() const {
  return scratch_ == nullptr ? std::string() : scratch_->path();
}

bool ProfileStore::scratchDamaged() const {
  return scratch_ != nullptr && scratch_->damaged();
}

bool ProfileStore::TakeScratchDamageNews() {
  return scratch_ != nullptr && scratch_->TakeDamageNews();
}

std::string ProfileStore::ScratchFileName(int n) {
  return ScratchFile::FileName(n);
}

Status ProfileStore::StorePoint(int index, const DataPoint& point) {
  if (!InRange(index)) return Status::Fail(err::kBadFileNameNumber);
  if (index <= kMemoryPoints) {
    (*memory_)[index] = point;
    return Status::Ok();
  }
  if (scratch_ == nullptr) return Status::Fail(err::kBadFileNameNumber);
  return scratch_->Write(index - kMemoryPoints, EncodePoint(point));
}

Status ProfileStore::FetchPoint(int index, DataPoint& point) const {
  if (!InRange(index)) return Status::Fail(err::kBadFileNameNumber);
  if (index <= kMemoryPoints) {
    point = (*memory_)[index];
    return Status::Ok();
  }
  if (scratch_ == nullptr) return Status::Fail(err::kBadFileNameNumber);
  ScratchRecord record;
  const Status status = scratch_->Read(index - kMemoryPoints, record);
  if (status.ok()) point = DecodePoint(record);
  return status;
}

// A run within 1..32000 that reaches past 6000 only with a scratch file.
bool ProfileStore::RunFits(int first, size_t count) const {
  if (!InRange(first) || count > static_cast<size_t>(kMaxPoints - first + 1)) return false;
  const int last = first + static_cast<int>(count) - 1;
  return last <= kMemoryPoints || scratch_ != nullptr;
}

Status ProfileStore::StorePoints(int first, std::span<const DataPoint> points) {
  if (points.empty()) return Status::Ok();
  if (!RunFits(first, points.size())) return Status::Fail(err::kBadFileNameNumber);
  const int last = first + static_cast<int>(points.size()) - 1;
  size_t at = 0;
  for (int index = first; index <= std::min(last, kMemoryPoints); ++index)
    (*memory_)[index] = points[at++];
  if (at == points.size()) return Status::Ok();
  // The scratch part in one write: a record per point would cost a system
  // call each.
  // The buffer is kept from run to run: a fresh one costs its page faults
  // and its zeroing every time.
  runBytes_.resize((points.size() - at) * kScratchRecordBytes);
  for (uint8_t* out = runBytes_.data(); at < points.size(); ++at, out += kScratchRecordBytes) {
    EncodePointAt(points[at], out);
  }
  const int firstRecord = std::max(first, kMemoryPoints + 1) - kMemoryPoints;
  return scratch_->WriteRecords(firstRecord, runBytes_);
}

Status ProfileStore::FetchPoints(int first, std::span<DataPoint> points) const {
  if (points.empty()) return Status::Ok();
  if (!RunFits(first, points.size())) return Status::Fail(err::kBadFileNameNumber);
  const int last = first + static_cast<int>(points.size()) - 1;
  const int inMemory = std::max(0, std::min(last, kMemoryPoints) - first + 1);
  std::copy_n(memory_->begin() + first, inMemory, points.begin());
  if (static_cast<size_t>(inMemory) == points.size()) return Status::Ok();
  const int firstRecord = std::max(first, kMemoryPoints + 1) - kMemoryPoints;
  return ReadAndDecodeInPlace(*scratch_, firstRecord,
                              points.subspan(static_cast<size_t>(inMemory)));
}

void ProfileStore::FetchPointField(int index, int field, float& value) const {
  if (field < 1 || field > 5) return;
  DataPoint point;
  if (!FetchPoint(index, point).ok()) return;
  switch (field) {
    case 1:
      value = point.station;
      break;
    case 2:
      value = point.conductivity;
      break;
    case 3:
      value = point.inphase;
      break;
    case 4:
      value = static_cast<float>(point.flags);
      break;
    case 5:
      value = point.timeOfDay;
      break;
  }
}

void ProfileStore::UpdateExtents(const DataPoint& reading, char component) {
  DataExtents& e = extents;
  // Placeholders of 8000 and more (skipped or deleted readings) are not
  // measurements; only their station counts.
  if (reading.conductivity < kSkippedValue && reading.inphase < kSkippedValue) {
    if (component != 'I') {
      if (reading.conductivity < e.lowCond) e.lowCond = reading.conductivity;
      if (reading.conductivity > e.highCond) e.highCond = reading.conductivity;
    }
    if (component != 'Q') {
      if (reading.inphase < e.lowInphase) e.lowInphase = reading.inphase;
      if (reading.inphase > e.highInphase) e.highInphase = reading.inphase;
    }
  }
  if (reading.station < e.lowStation) e.lowStation = reading.station;
  if (reading.station > e.highStation) e.highStation = reading.station;
}

void ProfileStore::UpdateExtents(std::span<const DataPoint> readings, char component) {
#if defined(__SSE2__)
  // The same comparisons in the same order as point by point, the station,
  // conductivity and inphase of a point side by side: minps gives a < b ? a
  // : b and maxps a > b ? a : b, as the one-point form chooses.
  static_assert(offsetof(DataPoint, station) == 0 && offsetof(DataPoint, conductivity) == 4 &&
                offsetof(DataPoint, inphase) == 8 && sizeof(DataPoint) >= 16);
  DataExtents& e = extents;
  __m128 low = _mm_setr_ps(e.lowStation, e.lowCond, e.lowInphase, 0.0f);
  __m128 high = _mm_setr_ps(e.highStation, e.highCond, e.highInphase, 0.0f);
  const auto lane = [](bool on) { return on ? -1 : 0; };
  // Which values of a point widen the extents: the station always, the
  // readings of the line's component only when they are measurements.
  const __m128i stationOnly = _mm_setr_epi32(-1, 0, 0, 0);
  const __m128i measured = _mm_setr_epi32(-1, lane(component != 'I'), lane(component != 'Q'), 0);
  const __m128 placeholder = _mm_set1_ps(kSkippedValue);
  for (const DataPoint& reading : readings) {
    const __m128 v = _mm_loadu_ps(&reading.station);
    // Both readings below 8000 (lanes 1 and 2).
    const bool isMeasured = (_mm_movemask_ps(_mm_cmplt_ps(v, placeholder)) & 6) == 6;
    const __m128 take = _mm_castsi128_ps(isMeasured ? measured : stationOnly);
    low = _mm_or_ps(_mm_and_ps(take, _mm_min_ps(v, low)), _mm_andnot_ps(take, low));
    high = _mm_or_ps(_mm_and_ps(take, _mm_max_ps(v, high)), _mm_andnot_ps(take, high));
  }
  alignas(16) std::array<float, 4> lows{};
  alignas(16) std::array<float, 4> highs{};
  _mm_store_ps(lows.data(), low);
  _mm_store_ps(highs.data(), high);
  e.lowStation = lows[0];
  e.lowCond = lows[1];
  e.lowInphase = lows[2];
  e.highStation = highs[0];
  e.highCond = highs[1];
  e.highInphase = highs[2];
#else
  for (const DataPoint& reading : readings) UpdateExtents(reading, component);
#endif
}

Status ProfileStore::StoreCommentPoint(char component) {
  // Refused when either table is full: the point or the comment number would
  // lie past the end of its table.
  if (pointCount >= kMaxPoints || commentCount >= kMaxComments) {
    return Status::Fail(err::kBadFileNameNumber);
  }
  // The point before the first one is the unused number 0, which reads as
  // zeros.
  DataPoint point;
  if (pointCount > 0) {
    const Status status = FetchPoint(pointCount, point);
    if (!status.ok()) return status;
  }
  const float number = kCommentBase + static_cast<float>(commentCount + 1);
  if (component != 'I') point.conductivity = number;
  if (component != 'Q') point.inphase = number;
  point.flags = point_flag::kComment;
  point.timeOfDay = 0;
  const Status status = StorePoint(pointCount + 1, point);
  if (!status.ok()) return status;
  ++pointCount;
  ++commentCount;
  return Status::Ok();
}

int ProfileStore::CommentNumber(const DataPoint& point, char component) {
  const float value = component == 'I' ? point.inphase : point.conductivity;
  // Halves to even, like the classic integer conversion; a value that is no
  // comment number at all must not overflow the conversion.
  const double number = std::nearbyint(static_cast<double>(value - kCommentBase));
  if (!(number >= INT_MIN && number <= INT_MAX)) return 0;
  return static_cast<int>(number);
}

void ProfileStore::ResetStore() {
  extents = DataExtents{};
  pointCount = 0;
  profileCount = 0;
  commentCount = 0;
  // The old contents are otherwise left for new points to overwrite; a
  // damaged file must be emptied before it is trusted again.
  if (scratchDamaged()) scratch_->Empty();
}

void ProfileStore::CleanProgramMemory() {
  for (ProfileLine& line : lines) line.lineName.clear();
  ResetStore();
}

Result<std::vector<DataPoint>> LinePoints(const ProfileStore& store, int line) {
  if (line < 1 || line > kMaxLines) return std::vector<DataPoint>{};
  const ProfileLine& l = store.lines[line];
  const int count = l.lastPoint - l.firstPoint + 1;
  if (count < 1) return std::vector<DataPoint>{};
  std::vector<DataPoint> points(static_cast<size_t>(count));
  if (Status st = store.FetchPoints(l.firstPoint, points); !st.ok()) return st;
  return points;
}

}  // namespace vel

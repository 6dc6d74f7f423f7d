#pragma once
// The variable codes the stand-in writes, in one place so they can follow the suite's code table.
// Time-series columns: each is one blank and a right-aligned field of five columns under its code.
namespace standin::codes
{

// Daily growth columns, in file order.
inline constexpr const char *das = "DAS";   // days after simulation start
inline constexpr const char *dap = "DAP";   // days after planting
inline constexpr const char *gstd = "GSTD"; // growth stage
inline constexpr const char *laid = "LAID"; // leaf area index
inline constexpr const char *cwad = "CWAD"; // tops weight, kg/ha
inline constexpr const char *gwad = "GWAD"; // grain weight, kg/ha
inline constexpr const char *hiad = "HIAD"; // harvest index
inline constexpr const char *wspd = "WSPD"; // water stress (1 - fW)
inline constexpr const char *nstd = "NSTD"; // nitrogen stress (1 - fN)

// Season summary columns after the identifiers, in file order: the five dates first (the
// summary readers take the first five value columns as dates), then the groups of the group
// line. Only codes of the suite's code table, so the readers find every column.
struct SummaryGroup {
    const char *name;
    int columns;
};
inline constexpr SummaryGroup summaryGroups[] = {
    {"DATES", 5}, {"DRY WEIGHTS", 10}, {"WATER", 7}, {"NITROGEN", 6}, {"APPLIED MATERIAL", 5}};
inline constexpr const char *summaryColumns[] = {
    "SDAT", "PDAT", "ADAT", "MDAT", "HDAT",                                         // dates
    "DWAP", "CWAM", "HWAM", "HWAH", "BWAH", "HWUM", "H#AM", "H#UM", "HIAM", "LAIX", // dry weights
    "IR#M", "IRCM", "PRCP", "ETCP", "ROCM", "DRCM", "SWXM",                         // water
    "NI#M", "NICM", "NUCM", "NLCM", "CNAM", "GNAM",                                 // nitrogen
    "RECM", "PI#M", "PICM", "KI#M", "KICM"}; // applied material

// Evaluation stems; each is written twice, simulated ("S") and measured ("M").
inline constexpr const char *evaluationStems[] = {"ADAP", "MDAP", "HWAM", "CWAM", "LAIX", "HIAM"};

// End-of-season observations read from the observed-data file.
inline constexpr const char *observedAnthesis = "ADAT";
inline constexpr const char *observedMaturity = "MDAT";
inline constexpr const char *observedYield = "HWAM";
inline constexpr const char *observedBiomass = "CWAM";
inline constexpr const char *observedMaxLai = "LAIX";
inline constexpr const char *observedHarvestIndex = "HIAM";

} // namespace standin::codes

#pragma once
// The variable codes the stand-in writes, in one place so they can follow the suite's code table.
// Time-series columns: each is one blank and a right-aligned field of five columns under its code.
namespace standin::codes {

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

// Season summary columns after the identifiers, in file order (dates first).
inline constexpr const char *summaryColumns[] = {
    "SDAT", "PDAT", "ADAT", "MDAT", "HDAT", "DWAP", "CWAM", "HWAM", "HWAH", "BWAH", "HWUM", "H#AM",
    "H#UM", "IR#M", "IRCM", "PRCM", "ETCM", "ROCM", "DRCM", "SWXM", "NI#M", "NICM", "NFXM", "NUCM",
    "NLCM", "NIAM", "CNAM", "GNAM", "RECM", "ONAM", "OCAM", "PO#M", "POCM", "CPAM", "SPAM"};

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

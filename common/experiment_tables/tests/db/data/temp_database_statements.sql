CREATE TABLE "SoilLookup" (
    "Code" TEXT COLLATE NOCASE CONSTRAINT "SoilLookup.Code:type" CHECK ("Code" IS NULL OR (typeof("Code") = 'text')) CONSTRAINT "SoilLookup.Code:length" CHECK ("Code" IS NULL OR (length("Code") <= 10)) CONSTRAINT "SoilLookup.Code:empty" CHECK ("Code" IS NULL OR (length("Code") > 0)),
    "Depth" TEXT COLLATE NOCASE CONSTRAINT "SoilLookup.Depth:type" CHECK ("Depth" IS NULL OR (typeof("Depth") = 'text')) CONSTRAINT "SoilLookup.Depth:length" CHECK ("Depth" IS NULL OR (length("Depth") <= 5)) CONSTRAINT "SoilLookup.Depth:empty" CHECK ("Depth" IS NULL OR (length("Depth") > 0)),
    "Description" TEXT COLLATE NOCASE CONSTRAINT "SoilLookup.Description:type" CHECK ("Description" IS NULL OR (typeof("Description") = 'text')) CONSTRAINT "SoilLookup.Description:length" CHECK ("Description" IS NULL OR (length("Description") <= 60)) CONSTRAINT "SoilLookup.Description:empty" CHECK ("Description" IS NULL OR (length("Description") > 0)),
    "SoilFileNumber" INTEGER CONSTRAINT "SoilLookup.SoilFileNumber:type" CHECK ("SoilFileNumber" IS NULL OR (typeof("SoilFileNumber") = 'integer' AND "SoilFileNumber" BETWEEN -32768 AND 32767)),
    "SoilFile" TEXT COLLATE NOCASE CONSTRAINT "SoilLookup.SoilFile:type" CHECK ("SoilFile" IS NULL OR (typeof("SoilFile") = 'text')) CONSTRAINT "SoilLookup.SoilFile:length" CHECK ("SoilFile" IS NULL OR (length("SoilFile") <= 30)) CONSTRAINT "SoilLookup.SoilFile:empty" CHECK ("SoilFile" IS NULL OR (length("SoilFile") > 0))
);
CREATE UNIQUE INDEX "SoilLookup.SoilIndex" ON "SoilLookup" ("Code");
CREATE TABLE "SoilLookup_DistinctNames" (
    "Description" TEXT COLLATE NOCASE CONSTRAINT "SoilLookup_DistinctNames.Description:type" CHECK ("Description" IS NULL OR (typeof("Description") = 'text')) CONSTRAINT "SoilLookup_DistinctNames.Description:length" CHECK ("Description" IS NULL OR (length("Description") <= 60)) CONSTRAINT "SoilLookup_DistinctNames.Description:empty" CHECK ("Description" IS NULL OR (length("Description") > 0)),
    "SoilFileNumber" INTEGER CONSTRAINT "SoilLookup_DistinctNames.SoilFileNumber:type" CHECK ("SoilFileNumber" IS NULL OR (typeof("SoilFileNumber") = 'integer' AND "SoilFileNumber" BETWEEN -32768 AND 32767)),
    "SoilFile" TEXT COLLATE NOCASE CONSTRAINT "SoilLookup_DistinctNames.SoilFile:type" CHECK ("SoilFile" IS NULL OR (typeof("SoilFile") = 'text')) CONSTRAINT "SoilLookup_DistinctNames.SoilFile:length" CHECK ("SoilFile" IS NULL OR (length("SoilFile") <= 30)) CONSTRAINT "SoilLookup_DistinctNames.SoilFile:empty" CHECK ("SoilFile" IS NULL OR (length("SoilFile") > 0))
);
CREATE TABLE "KAVELPRO" (
    "Code" TEXT COLLATE NOCASE CONSTRAINT "KAVELPRO.Code:type" CHECK ("Code" IS NULL OR (typeof("Code") = 'text')) CONSTRAINT "KAVELPRO.Code:length" CHECK ("Code" IS NULL OR (length("Code") <= 10)) CONSTRAINT "KAVELPRO.Code:empty" CHECK ("Code" IS NULL OR (length("Code") > 0)),
    "Path" TEXT COLLATE NOCASE CONSTRAINT "KAVELPRO.Path:type" CHECK ("Path" IS NULL OR (typeof("Path") = 'text')) CONSTRAINT "KAVELPRO.Path:length" CHECK ("Path" IS NULL OR (length("Path") <= 110)) CONSTRAINT "KAVELPRO.Path:empty" CHECK ("Path" IS NULL OR (length("Path") > 0))
);
CREATE TABLE "WeatherLookup" (
    "Code" TEXT COLLATE NOCASE CONSTRAINT "WeatherLookup.Code:type" CHECK ("Code" IS NULL OR (typeof("Code") = 'text')) CONSTRAINT "WeatherLookup.Code:length" CHECK ("Code" IS NULL OR (length("Code") <= 10)) CONSTRAINT "WeatherLookup.Code:empty" CHECK ("Code" IS NULL OR (length("Code") > 0)),
    "Description" TEXT COLLATE NOCASE CONSTRAINT "WeatherLookup.Description:type" CHECK ("Description" IS NULL OR (typeof("Description") = 'text')) CONSTRAINT "WeatherLookup.Description:length" CHECK ("Description" IS NULL OR (length("Description") <= 50)) CONSTRAINT "WeatherLookup.Description:empty" CHECK ("Description" IS NULL OR (length("Description") > 0)),
    "Station" TEXT COLLATE NOCASE CONSTRAINT "WeatherLookup.Station:type" CHECK ("Station" IS NULL OR (typeof("Station") = 'text')) CONSTRAINT "WeatherLookup.Station:length" CHECK ("Station" IS NULL OR (length("Station") <= 4)) CONSTRAINT "WeatherLookup.Station:empty" CHECK ("Station" IS NULL OR (length("Station") > 0))
);
CREATE TABLE "TotalWeatherLookup" (
    "Code" TEXT COLLATE NOCASE CONSTRAINT "TotalWeatherLookup.Code:type" CHECK ("Code" IS NULL OR (typeof("Code") = 'text')) CONSTRAINT "TotalWeatherLookup.Code:length" CHECK ("Code" IS NULL OR (length("Code") <= 10)) CONSTRAINT "TotalWeatherLookup.Code:empty" CHECK ("Code" IS NULL OR (length("Code") > 0)),
    "Description" TEXT COLLATE NOCASE CONSTRAINT "TotalWeatherLookup.Description:type" CHECK ("Description" IS NULL OR (typeof("Description") = 'text')) CONSTRAINT "TotalWeatherLookup.Description:length" CHECK ("Description" IS NULL OR (length("Description") <= 50)) CONSTRAINT "TotalWeatherLookup.Description:empty" CHECK ("Description" IS NULL OR (length("Description") > 0)),
    "Observed" TEXT COLLATE NOCASE CONSTRAINT "TotalWeatherLookup.Observed:type" CHECK ("Observed" IS NULL OR (typeof("Observed") = 'text')) CONSTRAINT "TotalWeatherLookup.Observed:length" CHECK ("Observed" IS NULL OR (length("Observed") <= 20)) CONSTRAINT "TotalWeatherLookup.Observed:empty" CHECK ("Observed" IS NULL OR (length("Observed") > 0))
);
CREATE TABLE "CodeLookup" (
    "Type" TEXT COLLATE NOCASE CONSTRAINT "CodeLookup.Type:type" CHECK ("Type" IS NULL OR (typeof("Type") = 'text')) CONSTRAINT "CodeLookup.Type:length" CHECK ("Type" IS NULL OR (length("Type") <= 25)) CONSTRAINT "CodeLookup.Type:empty" CHECK ("Type" IS NULL OR (length("Type") > 0)),
    "Code" TEXT COLLATE NOCASE CONSTRAINT "CodeLookup.Code:type" CHECK ("Code" IS NULL OR (typeof("Code") = 'text')) CONSTRAINT "CodeLookup.Code:length" CHECK ("Code" IS NULL OR (length("Code") <= 9)) CONSTRAINT "CodeLookup.Code:empty" CHECK ("Code" IS NULL OR (length("Code") > 0)),
    "Description" TEXT COLLATE NOCASE CONSTRAINT "CodeLookup.Description:type" CHECK ("Description" IS NULL OR (typeof("Description") = 'text')) CONSTRAINT "CodeLookup.Description:length" CHECK ("Description" IS NULL OR (length("Description") <= 70)) CONSTRAINT "CodeLookup.Description:empty" CHECK ("Description" IS NULL OR (length("Description") > 0))
);
CREATE TABLE "CropLookup" (
    "CODE" TEXT COLLATE NOCASE CONSTRAINT "CropLookup.CODE:type" CHECK ("CODE" IS NULL OR (typeof("CODE") = 'text')) CONSTRAINT "CropLookup.CODE:length" CHECK ("CODE" IS NULL OR (length("CODE") <= 2)) CONSTRAINT "CropLookup.CODE:empty" CHECK ("CODE" IS NULL OR (length("CODE") > 0)),
    "Name" TEXT COLLATE NOCASE CONSTRAINT "CropLookup.Name:type" CHECK ("Name" IS NULL OR (typeof("Name") = 'text')) CONSTRAINT "CropLookup.Name:length" CHECK ("Name" IS NULL OR (length("Name") <= 60)) CONSTRAINT "CropLookup.Name:empty" CHECK ("Name" IS NULL OR (length("Name") > 0)),
    "KAVEL_Folder" TEXT COLLATE NOCASE CONSTRAINT "CropLookup.KAVEL_Folder:type" CHECK ("KAVEL_Folder" IS NULL OR (typeof("KAVEL_Folder") = 'text')) CONSTRAINT "CropLookup.KAVEL_Folder:length" CHECK ("KAVEL_Folder" IS NULL OR (length("KAVEL_Folder") <= 20)) CONSTRAINT "CropLookup.KAVEL_Folder:empty" CHECK ("KAVEL_Folder" IS NULL OR (length("KAVEL_Folder") > 0)),
    "CultivarFile" TEXT COLLATE NOCASE CONSTRAINT "CropLookup.CultivarFile:type" CHECK ("CultivarFile" IS NULL OR (typeof("CultivarFile") = 'text')) CONSTRAINT "CropLookup.CultivarFile:length" CHECK ("CultivarFile" IS NULL OR (length("CultivarFile") <= 25)) CONSTRAINT "CropLookup.CultivarFile:empty" CHECK ("CultivarFile" IS NULL OR (length("CultivarFile") > 0))
);
CREATE UNIQUE INDEX "CropLookup.CropIndex" ON "CropLookup" ("CODE");
CREATE TABLE "CropCodesLookup" (
    "CODE" TEXT COLLATE NOCASE CONSTRAINT "CropCodesLookup.CODE:type" CHECK ("CODE" IS NULL OR (typeof("CODE") = 'text')) CONSTRAINT "CropCodesLookup.CODE:length" CHECK ("CODE" IS NULL OR (length("CODE") <= 2)) CONSTRAINT "CropCodesLookup.CODE:empty" CHECK ("CODE" IS NULL OR (length("CODE") > 0)),
    "CROP" TEXT COLLATE NOCASE CONSTRAINT "CropCodesLookup.CROP:type" CHECK ("CROP" IS NULL OR (typeof("CROP") = 'text')) CONSTRAINT "CropCodesLookup.CROP:length" CHECK ("CROP" IS NULL OR (length("CROP") <= 6)) CONSTRAINT "CropCodesLookup.CROP:empty" CHECK ("CROP" IS NULL OR (length("CROP") > 0)),
    "Description" TEXT COLLATE NOCASE CONSTRAINT "CropCodesLookup.Description:type" CHECK ("Description" IS NULL OR (typeof("Description") = 'text')) CONSTRAINT "CropCodesLookup.Description:length" CHECK ("Description" IS NULL OR (length("Description") <= 20)) CONSTRAINT "CropCodesLookup.Description:empty" CHECK ("Description" IS NULL OR (length("Description") > 0))
);
CREATE UNIQUE INDEX "CropCodesLookup.CropCodesIndex" ON "CropCodesLookup" ("CODE", "CROP");
CREATE TABLE "CodeStageLookup" (
    "Name" TEXT COLLATE NOCASE CONSTRAINT "CodeStageLookup.Name:type" CHECK ("Name" IS NULL OR (typeof("Name") = 'text')) CONSTRAINT "CodeStageLookup.Name:length" CHECK ("Name" IS NULL OR (length("Name") <= 60)) CONSTRAINT "CodeStageLookup.Name:empty" CHECK ("Name" IS NULL OR (length("Name") > 0)),
    "Code" TEXT COLLATE NOCASE CONSTRAINT "CodeStageLookup.Code:type" CHECK ("Code" IS NULL OR (typeof("Code") = 'text')) CONSTRAINT "CodeStageLookup.Code:length" CHECK ("Code" IS NULL OR (length("Code") <= 5)) CONSTRAINT "CodeStageLookup.Code:empty" CHECK ("Code" IS NULL OR (length("Code") > 0)),
    "Label" TEXT COLLATE NOCASE CONSTRAINT "CodeStageLookup.Label:type" CHECK ("Label" IS NULL OR (typeof("Label") = 'text')) CONSTRAINT "CodeStageLookup.Label:length" CHECK ("Label" IS NULL OR (length("Label") <= 5)) CONSTRAINT "CodeStageLookup.Label:empty" CHECK ("Label" IS NULL OR (length("Label") > 0)),
    "Description" TEXT COLLATE NOCASE CONSTRAINT "CodeStageLookup.Description:type" CHECK ("Description" IS NULL OR (typeof("Description") = 'text')) CONSTRAINT "CodeStageLookup.Description:length" CHECK ("Description" IS NULL OR (length("Description") <= 58)) CONSTRAINT "CodeStageLookup.Description:empty" CHECK ("Description" IS NULL OR (length("Description") > 0))
);
CREATE TABLE "IC_Water_Nitrogen" (
    "LNIC" INTEGER CONSTRAINT "IC_Water_Nitrogen.LNIC:type" CHECK ("LNIC" IS NULL OR (typeof("LNIC") = 'integer' AND "LNIC" BETWEEN -32768 AND 32767)),
    "SLNO" TEXT COLLATE NOCASE CONSTRAINT "IC_Water_Nitrogen.SLNO:type" CHECK ("SLNO" IS NULL OR (typeof("SLNO") = 'text')) CONSTRAINT "IC_Water_Nitrogen.SLNO:length" CHECK ("SLNO" IS NULL OR (length("SLNO") <= 255)) CONSTRAINT "IC_Water_Nitrogen.SLNO:empty" CHECK ("SLNO" IS NULL OR (length("SLNO") > 0)),
    "Water" INTEGER CONSTRAINT "IC_Water_Nitrogen.Water:type" CHECK ("Water" IS NULL OR (typeof("Water") = 'integer' AND "Water" BETWEEN -2147483648 AND 2147483647)),
    "Nitrogen" INTEGER CONSTRAINT "IC_Water_Nitrogen.Nitrogen:type" CHECK ("Nitrogen" IS NULL OR (typeof("Nitrogen") = 'integer' AND "Nitrogen" BETWEEN -2147483648 AND 2147483647))
);
CREATE UNIQUE INDEX "IC_Water_Nitrogen.LNICIndex" ON "IC_Water_Nitrogen" ("LNIC");
CREATE TABLE "Treatments" (
    "TRTNO" INTEGER CONSTRAINT "Treatments.TRTNO:type" CHECK ("TRTNO" IS NULL OR (typeof("TRTNO") = 'integer' AND "TRTNO" BETWEEN -32768 AND 32767)),
    "ROTNO" INTEGER CONSTRAINT "Treatments.ROTNO:type" CHECK ("ROTNO" IS NULL OR (typeof("ROTNO") = 'integer' AND "ROTNO" BETWEEN -32768 AND 32767)),
    "ROTOPT" INTEGER CONSTRAINT "Treatments.ROTOPT:type" CHECK ("ROTOPT" IS NULL OR (typeof("ROTOPT") = 'integer' AND "ROTOPT" BETWEEN -32768 AND 32767)),
    "CRPNO" INTEGER CONSTRAINT "Treatments.CRPNO:type" CHECK ("CRPNO" IS NULL OR (typeof("CRPNO") = 'integer' AND "CRPNO" BETWEEN -32768 AND 32767)),
    "TITLET" TEXT COLLATE NOCASE CONSTRAINT "Treatments.TITLET:type" CHECK ("TITLET" IS NULL OR (typeof("TITLET") = 'text')) CONSTRAINT "Treatments.TITLET:length" CHECK ("TITLET" IS NULL OR (length("TITLET") <= 255)) CONSTRAINT "Treatments.TITLET:empty" CHECK ("TITLET" IS NULL OR (length("TITLET") > 0)),
    "LNCU" INTEGER CONSTRAINT "Treatments.LNCU:type" CHECK ("LNCU" IS NULL OR (typeof("LNCU") = 'integer' AND "LNCU" BETWEEN -32768 AND 32767)),
    "LNFLD" INTEGER CONSTRAINT "Treatments.LNFLD:type" CHECK ("LNFLD" IS NULL OR (typeof("LNFLD") = 'integer' AND "LNFLD" BETWEEN -32768 AND 32767)),
    "LNSA" INTEGER CONSTRAINT "Treatments.LNSA:type" CHECK ("LNSA" IS NULL OR (typeof("LNSA") = 'integer' AND "LNSA" BETWEEN -32768 AND 32767)),
    "LNIC" INTEGER CONSTRAINT "Treatments.LNIC:type" CHECK ("LNIC" IS NULL OR (typeof("LNIC") = 'integer' AND "LNIC" BETWEEN -32768 AND 32767)),
    "LNPLT" INTEGER CONSTRAINT "Treatments.LNPLT:type" CHECK ("LNPLT" IS NULL OR (typeof("LNPLT") = 'integer' AND "LNPLT" BETWEEN -32768 AND 32767)),
    "LNIR" INTEGER CONSTRAINT "Treatments.LNIR:type" CHECK ("LNIR" IS NULL OR (typeof("LNIR") = 'integer' AND "LNIR" BETWEEN -32768 AND 32767)),
    "LNFER" INTEGER CONSTRAINT "Treatments.LNFER:type" CHECK ("LNFER" IS NULL OR (typeof("LNFER") = 'integer' AND "LNFER" BETWEEN -32768 AND 32767)),
    "LNRES" INTEGER CONSTRAINT "Treatments.LNRES:type" CHECK ("LNRES" IS NULL OR (typeof("LNRES") = 'integer' AND "LNRES" BETWEEN -32768 AND 32767)),
    "LNCHE" INTEGER CONSTRAINT "Treatments.LNCHE:type" CHECK ("LNCHE" IS NULL OR (typeof("LNCHE") = 'integer' AND "LNCHE" BETWEEN -32768 AND 32767)),
    "LNTIL" INTEGER CONSTRAINT "Treatments.LNTIL:type" CHECK ("LNTIL" IS NULL OR (typeof("LNTIL") = 'integer' AND "LNTIL" BETWEEN -32768 AND 32767)),
    "LNENV" INTEGER CONSTRAINT "Treatments.LNENV:type" CHECK ("LNENV" IS NULL OR (typeof("LNENV") = 'integer' AND "LNENV" BETWEEN -32768 AND 32767)),
    "LNHAR" INTEGER CONSTRAINT "Treatments.LNHAR:type" CHECK ("LNHAR" IS NULL OR (typeof("LNHAR") = 'integer' AND "LNHAR" BETWEEN -32768 AND 32767)),
    "LNSIM" INTEGER CONSTRAINT "Treatments.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    CONSTRAINT "FieldTreatment" FOREIGN KEY ("LNFLD") REFERENCES "Fields" ("LNFLD") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "ICTreatment" FOREIGN KEY ("LNIC") REFERENCES "InitialConditions" ("LNIC") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "CuTreatment" FOREIGN KEY ("LNCU") REFERENCES "Cultivars" ("LNCU") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "PLTTreatment" FOREIGN KEY ("LNPLT") REFERENCES "Planting" ("LNPLT") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "IRTreatment" FOREIGN KEY ("LNIR") REFERENCES "Irrigation" ("LNIR") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "ChemTreatment" FOREIGN KEY ("LNCHE") REFERENCES "ChemLevelNames" ("LNCHE") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "ENVTreatment" FOREIGN KEY ("LNENV") REFERENCES "EnvLevelNames" ("LNENV") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "FERTreatment" FOREIGN KEY ("LNFER") REFERENCES "FerLevelNames" ("LNFER") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "HARTreatment" FOREIGN KEY ("LNHAR") REFERENCES "HarLevelNames" ("LNHAR") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "RESTreatment" FOREIGN KEY ("LNRES") REFERENCES "ResLevelNames" ("LNRES") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "SATreatment" FOREIGN KEY ("LNSA") REFERENCES "SoilAnalysis" ("LNSA") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "TILTreatment" FOREIGN KEY ("LNTIL") REFERENCES "TillLevelNames" ("LNTIL") ON UPDATE CASCADE ON DELETE NO ACTION,
    CONSTRAINT "SimTreatment" FOREIGN KEY ("LNSIM") REFERENCES "SimulationControl" ("LNSIM") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE UNIQUE INDEX "Treatments.TRNOIndex" ON "Treatments" ("TRTNO", "ROTNO");
CREATE TABLE "Cultivars" (
    "LNCU" INTEGER CONSTRAINT "Cultivars.LNCU:type" CHECK ("LNCU" IS NULL OR (typeof("LNCU") = 'integer' AND "LNCU" BETWEEN -32768 AND 32767)),
    "CODE" TEXT COLLATE NOCASE CONSTRAINT "Cultivars.CODE:type" CHECK ("CODE" IS NULL OR (typeof("CODE") = 'text')) CONSTRAINT "Cultivars.CODE:length" CHECK ("CODE" IS NULL OR (length("CODE") <= 2)),
    "VARNO" TEXT COLLATE NOCASE CONSTRAINT "Cultivars.VARNO:type" CHECK ("VARNO" IS NULL OR (typeof("VARNO") = 'text')) CONSTRAINT "Cultivars.VARNO:length" CHECK ("VARNO" IS NULL OR (length("VARNO") <= 6)),
    "CNAME" TEXT COLLATE NOCASE CONSTRAINT "Cultivars.CNAME:type" CHECK ("CNAME" IS NULL OR (typeof("CNAME") = 'text')) CONSTRAINT "Cultivars.CNAME:length" CHECK ("CNAME" IS NULL OR (length("CNAME") <= 255))
);
CREATE UNIQUE INDEX "Cultivars.LNCU1Index" ON "Cultivars" ("LNCU");
CREATE TABLE "Fields" (
    "LNFLD" INTEGER CONSTRAINT "Fields.LNFLD:type" CHECK ("LNFLD" IS NULL OR (typeof("LNFLD") = 'integer' AND "LNFLD" BETWEEN -32768 AND 32767)),
    "FLDNAM" TEXT COLLATE NOCASE CONSTRAINT "Fields.FLDNAM:type" CHECK ("FLDNAM" IS NULL OR (typeof("FLDNAM") = 'text')) CONSTRAINT "Fields.FLDNAM:length" CHECK ("FLDNAM" IS NULL OR (length("FLDNAM") <= 8)),
    "WSTA" TEXT COLLATE NOCASE CONSTRAINT "Fields.WSTA:type" CHECK ("WSTA" IS NULL OR (typeof("WSTA") = 'text')) CONSTRAINT "Fields.WSTA:length" CHECK ("WSTA" IS NULL OR (length("WSTA") <= 8)),
    "SLOPE" REAL CONSTRAINT "Fields.SLOPE:type" CHECK ("SLOPE" IS NULL OR (typeof("SLOPE") = 'real' AND abs("SLOPE") <= 3.402823466e38)),
    "FLOB" REAL CONSTRAINT "Fields.FLOB:type" CHECK ("FLOB" IS NULL OR (typeof("FLOB") = 'real' AND abs("FLOB") <= 3.402823466e38)),
    "DFDRN" TEXT COLLATE NOCASE CONSTRAINT "Fields.DFDRN:type" CHECK ("DFDRN" IS NULL OR (typeof("DFDRN") = 'text')) CONSTRAINT "Fields.DFDRN:length" CHECK ("DFDRN" IS NULL OR (length("DFDRN") <= 5)),
    "FLDD" REAL CONSTRAINT "Fields.FLDD:type" CHECK ("FLDD" IS NULL OR (typeof("FLDD") = 'real' AND abs("FLDD") <= 3.402823466e38)),
    "SFDRN" REAL CONSTRAINT "Fields.SFDRN:type" CHECK ("SFDRN" IS NULL OR (typeof("SFDRN") = 'real' AND abs("SFDRN") <= 3.402823466e38)),
    "FLST" TEXT COLLATE NOCASE CONSTRAINT "Fields.FLST:type" CHECK ("FLST" IS NULL OR (typeof("FLST") = 'text')) CONSTRAINT "Fields.FLST:length" CHECK ("FLST" IS NULL OR (length("FLST") <= 5)),
    "SLTX" TEXT COLLATE NOCASE CONSTRAINT "Fields.SLTX:type" CHECK ("SLTX" IS NULL OR (typeof("SLTX") = 'text')) CONSTRAINT "Fields.SLTX:length" CHECK ("SLTX" IS NULL OR (length("SLTX") <= 5)),
    "SLDP" REAL CONSTRAINT "Fields.SLDP:type" CHECK ("SLDP" IS NULL OR (typeof("SLDP") = 'real' AND abs("SLDP") <= 3.402823466e38)) CONSTRAINT "Fields.SLDP:rule" CHECK ("SLDP" IS NULL OR ("SLDP" BETWEEN 0 AND 9999 OR "SLDP" = -99)),
    "SLNO" TEXT COLLATE NOCASE CONSTRAINT "Fields.SLNO:type" CHECK ("SLNO" IS NULL OR (typeof("SLNO") = 'text')) CONSTRAINT "Fields.SLNO:length" CHECK ("SLNO" IS NULL OR (length("SLNO") <= 10)),
    "XCRD" REAL CONSTRAINT "Fields.XCRD:type" CHECK ("XCRD" IS NULL OR (typeof("XCRD") = 'real' AND abs("XCRD") <= 3.402823466e38)),
    "YCRD" REAL CONSTRAINT "Fields.YCRD:type" CHECK ("YCRD" IS NULL OR (typeof("YCRD") = 'real' AND abs("YCRD") <= 3.402823466e38)),
    "ELEV" REAL CONSTRAINT "Fields.ELEV:type" CHECK ("ELEV" IS NULL OR (typeof("ELEV") = 'real' AND abs("ELEV") <= 3.402823466e38)),
    "AREA" REAL CONSTRAINT "Fields.AREA:type" CHECK ("AREA" IS NULL OR (typeof("AREA") = 'real' AND abs("AREA") <= 3.402823466e38)),
    "SLEN" REAL CONSTRAINT "Fields.SLEN:type" CHECK ("SLEN" IS NULL OR (typeof("SLEN") = 'real' AND abs("SLEN") <= 3.402823466e38)),
    "FLWR" REAL CONSTRAINT "Fields.FLWR:type" CHECK ("FLWR" IS NULL OR (typeof("FLWR") = 'real' AND abs("FLWR") <= 3.402823466e38)),
    "SLAS" REAL CONSTRAINT "Fields.SLAS:type" CHECK ("SLAS" IS NULL OR (typeof("SLAS") = 'real' AND abs("SLAS") <= 3.402823466e38)),
    "FHDUR" REAL CONSTRAINT "Fields.FHDUR:type" CHECK ("FHDUR" IS NULL OR (typeof("FHDUR") = 'real' AND abs("FHDUR") <= 3.402823466e38)),
    "FLHST" TEXT COLLATE NOCASE CONSTRAINT "Fields.FLHST:type" CHECK ("FLHST" IS NULL OR (typeof("FLHST") = 'text')) CONSTRAINT "Fields.FLHST:length" CHECK ("FLHST" IS NULL OR (length("FLHST") <= 10)),
    "FLNAME" TEXT COLLATE NOCASE CONSTRAINT "Fields.FLNAME:type" CHECK ("FLNAME" IS NULL OR (typeof("FLNAME") = 'text')) CONSTRAINT "Fields.FLNAME:length" CHECK ("FLNAME" IS NULL OR (length("FLNAME") <= 60))
);
CREATE UNIQUE INDEX "Fields.LNFLDIndex" ON "Fields" ("LNFLD");
CREATE UNIQUE INDEX "Fields.FLDNAMIndex" ON "Fields" ("FLDNAM");
CREATE TABLE "SoilAnalysis" (
    "LNSA" INTEGER CONSTRAINT "SoilAnalysis.LNSA:type" CHECK ("LNSA" IS NULL OR (typeof("LNSA") = 'integer' AND "LNSA" BETWEEN -32768 AND 32767)),
    "SADAT" TEXT COLLATE NOCASE CONSTRAINT "SoilAnalysis.SADAT:type" CHECK ("SADAT" IS NULL OR (typeof("SADAT") = 'text')) CONSTRAINT "SoilAnalysis.SADAT:length" CHECK ("SADAT" IS NULL OR (length("SADAT") <= 5)),
    "SMHB" TEXT COLLATE NOCASE CONSTRAINT "SoilAnalysis.SMHB:type" CHECK ("SMHB" IS NULL OR (typeof("SMHB") = 'text')) CONSTRAINT "SoilAnalysis.SMHB:length" CHECK ("SMHB" IS NULL OR (length("SMHB") <= 5)),
    "SMPX" TEXT COLLATE NOCASE CONSTRAINT "SoilAnalysis.SMPX:type" CHECK ("SMPX" IS NULL OR (typeof("SMPX") = 'text')) CONSTRAINT "SoilAnalysis.SMPX:length" CHECK ("SMPX" IS NULL OR (length("SMPX") <= 5)),
    "SMKE" TEXT COLLATE NOCASE CONSTRAINT "SoilAnalysis.SMKE:type" CHECK ("SMKE" IS NULL OR (typeof("SMKE") = 'text')) CONSTRAINT "SoilAnalysis.SMKE:length" CHECK ("SMKE" IS NULL OR (length("SMKE") <= 5)),
    "SANAME" TEXT COLLATE NOCASE CONSTRAINT "SoilAnalysis.SANAME:type" CHECK ("SANAME" IS NULL OR (typeof("SANAME") = 'text')) CONSTRAINT "SoilAnalysis.SANAME:length" CHECK ("SANAME" IS NULL OR (length("SANAME") <= 60))
);
CREATE UNIQUE INDEX "SoilAnalysis.LNSAIndex" ON "SoilAnalysis" ("LNSA");
CREATE TABLE "SoilLayers" (
    "LNSA" INTEGER CONSTRAINT "SoilLayers.LNSA:type" CHECK ("LNSA" IS NULL OR (typeof("LNSA") = 'integer' AND "LNSA" BETWEEN -32768 AND 32767)),
    "SABL" REAL CONSTRAINT "SoilLayers.SABL:type" CHECK ("SABL" IS NULL OR (typeof("SABL") = 'real' AND abs("SABL") <= 3.402823466e38)) CONSTRAINT "SoilLayers.SABL:rule" CHECK ("SABL" IS NULL OR ("SABL" BETWEEN 0 AND 9999 OR "SABL" = -99)),
    "SADM" REAL CONSTRAINT "SoilLayers.SADM:type" CHECK ("SADM" IS NULL OR (typeof("SADM") = 'real' AND abs("SADM") <= 3.402823466e38)) CONSTRAINT "SoilLayers.SADM:rule" CHECK ("SADM" IS NULL OR ("SADM" BETWEEN 0 AND 999 OR "SADM" = -99)),
    "SAOC" REAL CONSTRAINT "SoilLayers.SAOC:type" CHECK ("SAOC" IS NULL OR (typeof("SAOC") = 'real' AND abs("SAOC") <= 3.402823466e38)) CONSTRAINT "SoilLayers.SAOC:rule" CHECK ("SAOC" IS NULL OR ("SAOC" BETWEEN 0 AND 99 OR "SAOC" = -99)),
    "SANI" REAL CONSTRAINT "SoilLayers.SANI:type" CHECK ("SANI" IS NULL OR (typeof("SANI") = 'real' AND abs("SANI") <= 3.402823466e38)) CONSTRAINT "SoilLayers.SANI:rule" CHECK ("SANI" IS NULL OR ("SANI" BETWEEN 0 AND 99 OR "SANI" = -99)),
    "SAPHW" REAL CONSTRAINT "SoilLayers.SAPHW:type" CHECK ("SAPHW" IS NULL OR (typeof("SAPHW") = 'real' AND abs("SAPHW") <= 3.402823466e38)) CONSTRAINT "SoilLayers.SAPHW:rule" CHECK ("SAPHW" IS NULL OR ("SAPHW" BETWEEN 0 AND 999 OR "SAPHW" = -99)),
    "SAPHB" REAL CONSTRAINT "SoilLayers.SAPHB:type" CHECK ("SAPHB" IS NULL OR (typeof("SAPHB") = 'real' AND abs("SAPHB") <= 3.402823466e38)) CONSTRAINT "SoilLayers.SAPHB:rule" CHECK ("SAPHB" IS NULL OR ("SAPHB" BETWEEN 0 AND 999 OR "SAPHB" = -99)),
    "SAPX" REAL CONSTRAINT "SoilLayers.SAPX:type" CHECK ("SAPX" IS NULL OR (typeof("SAPX") = 'real' AND abs("SAPX") <= 3.402823466e38)) CONSTRAINT "SoilLayers.SAPX:rule" CHECK ("SAPX" IS NULL OR ("SAPX" BETWEEN 0 AND 999 OR "SAPX" = -99)),
    "SAKE" REAL CONSTRAINT "SoilLayers.SAKE:type" CHECK ("SAKE" IS NULL OR (typeof("SAKE") = 'real' AND abs("SAKE") <= 3.402823466e38)) CONSTRAINT "SoilLayers.SAKE:rule" CHECK ("SAKE" IS NULL OR ("SAKE" BETWEEN 0 AND 999 OR "SAKE" = -99)),
    "SASC" REAL CONSTRAINT "SoilLayers.SASC:type" CHECK ("SASC" IS NULL OR (typeof("SASC") = 'real' AND abs("SASC") <= 3.402823466e38)) CONSTRAINT "SoilLayers.SASC:rule" CHECK ("SASC" IS NULL OR ("SASC" BETWEEN 0 AND 100 OR "SASC" = -99)),
    CONSTRAINT "SA_Applications" FOREIGN KEY ("LNSA") REFERENCES "SoilAnalysis" ("LNSA") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE INDEX "SoilLayers.SLIndex" ON "SoilLayers" ("LNSA");
CREATE TABLE "InitialConditions" (
    "LNIC" INTEGER CONSTRAINT "InitialConditions.LNIC:type" CHECK ("LNIC" IS NULL OR (typeof("LNIC") = 'integer' AND "LNIC" BETWEEN -32768 AND 32767)),
    "PRCROP" TEXT COLLATE NOCASE CONSTRAINT "InitialConditions.PRCROP:type" CHECK ("PRCROP" IS NULL OR (typeof("PRCROP") = 'text')) CONSTRAINT "InitialConditions.PRCROP:length" CHECK ("PRCROP" IS NULL OR (length("PRCROP") <= 5)),
    "IDAYIC" TEXT COLLATE NOCASE CONSTRAINT "InitialConditions.IDAYIC:type" CHECK ("IDAYIC" IS NULL OR (typeof("IDAYIC") = 'text')) CONSTRAINT "InitialConditions.IDAYIC:length" CHECK ("IDAYIC" IS NULL OR (length("IDAYIC") <= 5)),
    "WRESR" REAL CONSTRAINT "InitialConditions.WRESR:type" CHECK ("WRESR" IS NULL OR (typeof("WRESR") = 'real' AND abs("WRESR") <= 3.402823466e38)),
    "WRESND" REAL CONSTRAINT "InitialConditions.WRESND:type" CHECK ("WRESND" IS NULL OR (typeof("WRESND") = 'real' AND abs("WRESND") <= 3.402823466e38)),
    "EFINOC" REAL CONSTRAINT "InitialConditions.EFINOC:type" CHECK ("EFINOC" IS NULL OR (typeof("EFINOC") = 'real' AND abs("EFINOC") <= 3.402823466e38)),
    "EFNFIX" REAL CONSTRAINT "InitialConditions.EFNFIX:type" CHECK ("EFNFIX" IS NULL OR (typeof("EFNFIX") = 'real' AND abs("EFNFIX") <= 3.402823466e38)),
    "ICWD" REAL CONSTRAINT "InitialConditions.ICWD:type" CHECK ("ICWD" IS NULL OR (typeof("ICWD") = 'real' AND abs("ICWD") <= 3.402823466e38)),
    "ICRES" REAL CONSTRAINT "InitialConditions.ICRES:type" CHECK ("ICRES" IS NULL OR (typeof("ICRES") = 'real' AND abs("ICRES") <= 3.402823466e38)),
    "ICREN" REAL CONSTRAINT "InitialConditions.ICREN:type" CHECK ("ICREN" IS NULL OR (typeof("ICREN") = 'real' AND abs("ICREN") <= 3.402823466e38)),
    "ICREP" REAL CONSTRAINT "InitialConditions.ICREP:type" CHECK ("ICREP" IS NULL OR (typeof("ICREP") = 'real' AND abs("ICREP") <= 3.402823466e38)),
    "ICRIP" REAL CONSTRAINT "InitialConditions.ICRIP:type" CHECK ("ICRIP" IS NULL OR (typeof("ICRIP") = 'real' AND abs("ICRIP") <= 3.402823466e38)),
    "ICRID" REAL CONSTRAINT "InitialConditions.ICRID:type" CHECK ("ICRID" IS NULL OR (typeof("ICRID") = 'real' AND abs("ICRID") <= 3.402823466e38)),
    "ICNAME" TEXT COLLATE NOCASE CONSTRAINT "InitialConditions.ICNAME:type" CHECK ("ICNAME" IS NULL OR (typeof("ICNAME") = 'text')) CONSTRAINT "InitialConditions.ICNAME:length" CHECK ("ICNAME" IS NULL OR (length("ICNAME") <= 60))
);
CREATE UNIQUE INDEX "InitialConditions.LNICIndex" ON "InitialConditions" ("LNIC");
CREATE TABLE "ICLayers" (
    "LNIC" INTEGER CONSTRAINT "ICLayers.LNIC:type" CHECK ("LNIC" IS NULL OR (typeof("LNIC") = 'integer' AND "LNIC" BETWEEN -32768 AND 32767)),
    "DLAYRI" REAL CONSTRAINT "ICLayers.DLAYRI:type" CHECK ("DLAYRI" IS NULL OR (typeof("DLAYRI") = 'real' AND abs("DLAYRI") <= 3.402823466e38)) CONSTRAINT "ICLayers.DLAYRI:rule" CHECK ("DLAYRI" IS NULL OR ("DLAYRI" BETWEEN 0 AND 9999 OR "DLAYRI" = -99)),
    "SWINIT" REAL CONSTRAINT "ICLayers.SWINIT:type" CHECK ("SWINIT" IS NULL OR (typeof("SWINIT") = 'real' AND abs("SWINIT") <= 3.402823466e38)) CONSTRAINT "ICLayers.SWINIT:rule" CHECK ("SWINIT" IS NULL OR (("SWINIT" > 0 AND "SWINIT" < 0.9) OR "SWINIT" = -99 OR "SWINIT" = 0 OR "SWINIT" = 0.9)),
    "INH4" REAL CONSTRAINT "ICLayers.INH4:type" CHECK ("INH4" IS NULL OR (typeof("INH4") = 'real' AND abs("INH4") <= 3.402823466e38)) CONSTRAINT "ICLayers.INH4:rule" CHECK ("INH4" IS NULL OR (("INH4" > 0 AND "INH4" < 99999) OR "INH4" = -99 OR "INH4" = 0)),
    "INO3" REAL CONSTRAINT "ICLayers.INO3:type" CHECK ("INO3" IS NULL OR (typeof("INO3") = 'real' AND abs("INO3") <= 3.402823466e38)) CONSTRAINT "ICLayers.INO3:rule" CHECK ("INO3" IS NULL OR (("INO3" > 0 AND "INO3" < 99999) OR "INO3" = -99 OR "INO3" = 0)),
    CONSTRAINT "IC_Layers" FOREIGN KEY ("LNIC") REFERENCES "InitialConditions" ("LNIC") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE INDEX "ICLayers.ICIndex" ON "ICLayers" ("LNIC");
CREATE TABLE "Planting" (
    "LNPLT" INTEGER CONSTRAINT "Planting.LNPLT:type" CHECK ("LNPLT" IS NULL OR (typeof("LNPLT") = 'integer' AND "LNPLT" BETWEEN -32768 AND 32767)),
    "YRPLT" TEXT COLLATE NOCASE CONSTRAINT "Planting.YRPLT:type" CHECK ("YRPLT" IS NULL OR (typeof("YRPLT") = 'text')) CONSTRAINT "Planting.YRPLT:length" CHECK ("YRPLT" IS NULL OR (length("YRPLT") <= 5)),
    "IEMRG" TEXT COLLATE NOCASE CONSTRAINT "Planting.IEMRG:type" CHECK ("IEMRG" IS NULL OR (typeof("IEMRG") = 'text')) CONSTRAINT "Planting.IEMRG:length" CHECK ("IEMRG" IS NULL OR (length("IEMRG") <= 5)),
    "PLANTS" REAL CONSTRAINT "Planting.PLANTS:type" CHECK ("PLANTS" IS NULL OR (typeof("PLANTS") = 'real' AND abs("PLANTS") <= 3.402823466e38)),
    "PLTPOP" REAL CONSTRAINT "Planting.PLTPOP:type" CHECK ("PLTPOP" IS NULL OR (typeof("PLTPOP") = 'real' AND abs("PLTPOP") <= 3.402823466e38)),
    "PLME" TEXT COLLATE NOCASE CONSTRAINT "Planting.PLME:type" CHECK ("PLME" IS NULL OR (typeof("PLME") = 'text')) CONSTRAINT "Planting.PLME:length" CHECK ("PLME" IS NULL OR (length("PLME") <= 5)),
    "PLDS" TEXT COLLATE NOCASE CONSTRAINT "Planting.PLDS:type" CHECK ("PLDS" IS NULL OR (typeof("PLDS") = 'text')) CONSTRAINT "Planting.PLDS:length" CHECK ("PLDS" IS NULL OR (length("PLDS") <= 5)),
    "ROWSPC" REAL CONSTRAINT "Planting.ROWSPC:type" CHECK ("ROWSPC" IS NULL OR (typeof("ROWSPC") = 'real' AND abs("ROWSPC") <= 3.402823466e38)),
    "AZIR" REAL CONSTRAINT "Planting.AZIR:type" CHECK ("AZIR" IS NULL OR (typeof("AZIR") = 'real' AND abs("AZIR") <= 3.402823466e38)),
    "SDEPTH" REAL CONSTRAINT "Planting.SDEPTH:type" CHECK ("SDEPTH" IS NULL OR (typeof("SDEPTH") = 'real' AND abs("SDEPTH") <= 3.402823466e38)),
    "SDWTPL" REAL CONSTRAINT "Planting.SDWTPL:type" CHECK ("SDWTPL" IS NULL OR (typeof("SDWTPL") = 'real' AND abs("SDWTPL") <= 3.402823466e38)),
    "SDAGE" REAL CONSTRAINT "Planting.SDAGE:type" CHECK ("SDAGE" IS NULL OR (typeof("SDAGE") = 'real' AND abs("SDAGE") <= 3.402823466e38)),
    "ATEMP" REAL CONSTRAINT "Planting.ATEMP:type" CHECK ("ATEMP" IS NULL OR (typeof("ATEMP") = 'real' AND abs("ATEMP") <= 3.402823466e38)),
    "PLPH" REAL CONSTRAINT "Planting.PLPH:type" CHECK ("PLPH" IS NULL OR (typeof("PLPH") = 'real' AND abs("PLPH") <= 3.402823466e38)),
    "SPRLAP" REAL CONSTRAINT "Planting.SPRLAP:type" CHECK ("SPRLAP" IS NULL OR (typeof("SPRLAP") = 'real' AND abs("SPRLAP") <= 3.402823466e38)),
    "PLNAME" TEXT COLLATE NOCASE CONSTRAINT "Planting.PLNAME:type" CHECK ("PLNAME" IS NULL OR (typeof("PLNAME") = 'text')) CONSTRAINT "Planting.PLNAME:length" CHECK ("PLNAME" IS NULL OR (length("PLNAME") <= 60))
);
CREATE UNIQUE INDEX "Planting.LNPLTIndex" ON "Planting" ("LNPLT");
CREATE TABLE "Irrigation" (
    "LNIR" INTEGER CONSTRAINT "Irrigation.LNIR:type" CHECK ("LNIR" IS NULL OR (typeof("LNIR") = 'integer' AND "LNIR" BETWEEN -32768 AND 32767)),
    "EFFIRX" REAL CONSTRAINT "Irrigation.EFFIRX:type" CHECK ("EFFIRX" IS NULL OR (typeof("EFFIRX") = 'real' AND abs("EFFIRX") <= 3.402823466e38)),
    "DSOILX" REAL CONSTRAINT "Irrigation.DSOILX:type" CHECK ("DSOILX" IS NULL OR (typeof("DSOILX") = 'real' AND abs("DSOILX") <= 3.402823466e38)),
    "THETCX" REAL CONSTRAINT "Irrigation.THETCX:type" CHECK ("THETCX" IS NULL OR (typeof("THETCX") = 'real' AND abs("THETCX") <= 3.402823466e38)),
    "IEPTX" REAL CONSTRAINT "Irrigation.IEPTX:type" CHECK ("IEPTX" IS NULL OR (typeof("IEPTX") = 'real' AND abs("IEPTX") <= 3.402823466e38)),
    "IOFFX" TEXT COLLATE NOCASE CONSTRAINT "Irrigation.IOFFX:type" CHECK ("IOFFX" IS NULL OR (typeof("IOFFX") = 'text')) CONSTRAINT "Irrigation.IOFFX:length" CHECK ("IOFFX" IS NULL OR (length("IOFFX") <= 5)),
    "IAMEX" TEXT COLLATE NOCASE CONSTRAINT "Irrigation.IAMEX:type" CHECK ("IAMEX" IS NULL OR (typeof("IAMEX") = 'text')) CONSTRAINT "Irrigation.IAMEX:length" CHECK ("IAMEX" IS NULL OR (length("IAMEX") <= 5)),
    "AIRAMX" REAL CONSTRAINT "Irrigation.AIRAMX:type" CHECK ("AIRAMX" IS NULL OR (typeof("AIRAMX") = 'real' AND abs("AIRAMX") <= 3.402823466e38)),
    "IRNAME" TEXT COLLATE NOCASE CONSTRAINT "Irrigation.IRNAME:type" CHECK ("IRNAME" IS NULL OR (typeof("IRNAME") = 'text')) CONSTRAINT "Irrigation.IRNAME:length" CHECK ("IRNAME" IS NULL OR (length("IRNAME") <= 60))
);
CREATE UNIQUE INDEX "Irrigation.LNIRIndex" ON "Irrigation" ("LNIR");
CREATE TABLE "IrrigApplications" (
    "LNIR" INTEGER CONSTRAINT "IrrigApplications.LNIR:type" CHECK ("LNIR" IS NULL OR (typeof("LNIR") = 'integer' AND "LNIR" BETWEEN -32768 AND 32767)),
    "IDLAPL" TEXT COLLATE NOCASE CONSTRAINT "IrrigApplications.IDLAPL:type" CHECK ("IDLAPL" IS NULL OR (typeof("IDLAPL") = 'text')) CONSTRAINT "IrrigApplications.IDLAPL:length" CHECK ("IDLAPL" IS NULL OR (length("IDLAPL") <= 5)),
    "IRRCOD" TEXT COLLATE NOCASE CONSTRAINT "IrrigApplications.IRRCOD:type" CHECK ("IRRCOD" IS NULL OR (typeof("IRRCOD") = 'text')) CONSTRAINT "IrrigApplications.IRRCOD:length" CHECK ("IRRCOD" IS NULL OR (length("IRRCOD") <= 5)),
    "AMT" REAL CONSTRAINT "IrrigApplications.AMT:type" CHECK ("AMT" IS NULL OR (typeof("AMT") = 'real' AND abs("AMT") <= 3.402823466e38)),
    "IIRV" REAL CONSTRAINT "IrrigApplications.IIRV:type" CHECK ("IIRV" IS NULL OR (typeof("IIRV") = 'real' AND abs("IIRV") <= 3.402823466e38)),
    CONSTRAINT "IRR_Applications" FOREIGN KEY ("LNIR") REFERENCES "Irrigation" ("LNIR") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE INDEX "IrrigApplications.IrrAppIndex" ON "IrrigApplications" ("LNIR");
CREATE TABLE "Fertilization" (
    "LNFER" INTEGER CONSTRAINT "Fertilization.LNFER:type" CHECK ("LNFER" IS NULL OR (typeof("LNFER") = 'integer' AND "LNFER" BETWEEN -32768 AND 32767)),
    "FDAY" TEXT COLLATE NOCASE CONSTRAINT "Fertilization.FDAY:type" CHECK ("FDAY" IS NULL OR (typeof("FDAY") = 'text')) CONSTRAINT "Fertilization.FDAY:length" CHECK ("FDAY" IS NULL OR (length("FDAY") <= 5)),
    "IFTYPE" TEXT COLLATE NOCASE CONSTRAINT "Fertilization.IFTYPE:type" CHECK ("IFTYPE" IS NULL OR (typeof("IFTYPE") = 'text')) CONSTRAINT "Fertilization.IFTYPE:length" CHECK ("IFTYPE" IS NULL OR (length("IFTYPE") <= 5)),
    "FERCOD" TEXT COLLATE NOCASE CONSTRAINT "Fertilization.FERCOD:type" CHECK ("FERCOD" IS NULL OR (typeof("FERCOD") = 'text')) CONSTRAINT "Fertilization.FERCOD:length" CHECK ("FERCOD" IS NULL OR (length("FERCOD") <= 5)),
    "DFERT" REAL CONSTRAINT "Fertilization.DFERT:type" CHECK ("DFERT" IS NULL OR (typeof("DFERT") = 'real' AND abs("DFERT") <= 3.402823466e38)),
    "ANFER" REAL CONSTRAINT "Fertilization.ANFER:type" CHECK ("ANFER" IS NULL OR (typeof("ANFER") = 'real' AND abs("ANFER") <= 3.402823466e38)),
    "APFER" REAL CONSTRAINT "Fertilization.APFER:type" CHECK ("APFER" IS NULL OR (typeof("APFER") = 'real' AND abs("APFER") <= 3.402823466e38)),
    "AKFER" REAL CONSTRAINT "Fertilization.AKFER:type" CHECK ("AKFER" IS NULL OR (typeof("AKFER") = 'real' AND abs("AKFER") <= 3.402823466e38)),
    "ACFER" REAL CONSTRAINT "Fertilization.ACFER:type" CHECK ("ACFER" IS NULL OR (typeof("ACFER") = 'real' AND abs("ACFER") <= 3.402823466e38)),
    "AOFER" REAL CONSTRAINT "Fertilization.AOFER:type" CHECK ("AOFER" IS NULL OR (typeof("AOFER") = 'real' AND abs("AOFER") <= 3.402823466e38)),
    "FOCOD" TEXT COLLATE NOCASE CONSTRAINT "Fertilization.FOCOD:type" CHECK ("FOCOD" IS NULL OR (typeof("FOCOD") = 'text')) CONSTRAINT "Fertilization.FOCOD:length" CHECK ("FOCOD" IS NULL OR (length("FOCOD") <= 5)),
    CONSTRAINT "FER_Applications" FOREIGN KEY ("LNFER") REFERENCES "FerLevelNames" ("LNFER") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE INDEX "Fertilization.FERIndex" ON "Fertilization" ("LNFER");
CREATE TABLE "Residue" (
    "LNRES" INTEGER CONSTRAINT "Residue.LNRES:type" CHECK ("LNRES" IS NULL OR (typeof("LNRES") = 'integer' AND "LNRES" BETWEEN -32768 AND 32767)),
    "RESDAY" TEXT COLLATE NOCASE CONSTRAINT "Residue.RESDAY:type" CHECK ("RESDAY" IS NULL OR (typeof("RESDAY") = 'text')) CONSTRAINT "Residue.RESDAY:length" CHECK ("RESDAY" IS NULL OR (length("RESDAY") <= 5)),
    "RESCOD" TEXT COLLATE NOCASE CONSTRAINT "Residue.RESCOD:type" CHECK ("RESCOD" IS NULL OR (typeof("RESCOD") = 'text')) CONSTRAINT "Residue.RESCOD:length" CHECK ("RESCOD" IS NULL OR (length("RESCOD") <= 5)),
    "RESIDUE" REAL CONSTRAINT "Residue.RESIDUE:type" CHECK ("RESIDUE" IS NULL OR (typeof("RESIDUE") = 'real' AND abs("RESIDUE") <= 3.402823466e38)),
    "RESN" REAL CONSTRAINT "Residue.RESN:type" CHECK ("RESN" IS NULL OR (typeof("RESN") = 'real' AND abs("RESN") <= 3.402823466e38)),
    "RESP" REAL CONSTRAINT "Residue.RESP:type" CHECK ("RESP" IS NULL OR (typeof("RESP") = 'real' AND abs("RESP") <= 3.402823466e38)),
    "RESK" REAL CONSTRAINT "Residue.RESK:type" CHECK ("RESK" IS NULL OR (typeof("RESK") = 'real' AND abs("RESK") <= 3.402823466e38)),
    "RINP" REAL CONSTRAINT "Residue.RINP:type" CHECK ("RINP" IS NULL OR (typeof("RINP") = 'real' AND abs("RINP") <= 3.402823466e38)),
    "DEPRES" REAL CONSTRAINT "Residue.DEPRES:type" CHECK ("DEPRES" IS NULL OR (typeof("DEPRES") = 'real' AND abs("DEPRES") <= 3.402823466e38)),
    "RMET" TEXT COLLATE NOCASE CONSTRAINT "Residue.RMET:type" CHECK ("RMET" IS NULL OR (typeof("RMET") = 'text')) CONSTRAINT "Residue.RMET:length" CHECK ("RMET" IS NULL OR (length("RMET") <= 5)),
    CONSTRAINT "RES_Applications" FOREIGN KEY ("LNRES") REFERENCES "ResLevelNames" ("LNRES") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE INDEX "Residue.RESIndex" ON "Residue" ("LNRES");
CREATE TABLE "Chemicals" (
    "LNCHE" INTEGER CONSTRAINT "Chemicals.LNCHE:type" CHECK ("LNCHE" IS NULL OR (typeof("LNCHE") = 'integer' AND "LNCHE" BETWEEN -32768 AND 32767)),
    "CDATE" TEXT COLLATE NOCASE CONSTRAINT "Chemicals.CDATE:type" CHECK ("CDATE" IS NULL OR (typeof("CDATE") = 'text')) CONSTRAINT "Chemicals.CDATE:length" CHECK ("CDATE" IS NULL OR (length("CDATE") <= 5)),
    "CHCOD" TEXT COLLATE NOCASE CONSTRAINT "Chemicals.CHCOD:type" CHECK ("CHCOD" IS NULL OR (typeof("CHCOD") = 'text')) CONSTRAINT "Chemicals.CHCOD:length" CHECK ("CHCOD" IS NULL OR (length("CHCOD") <= 5)),
    "CHAMT" REAL CONSTRAINT "Chemicals.CHAMT:type" CHECK ("CHAMT" IS NULL OR (typeof("CHAMT") = 'real' AND abs("CHAMT") <= 3.402823466e38)),
    "CHMET" TEXT COLLATE NOCASE CONSTRAINT "Chemicals.CHMET:type" CHECK ("CHMET" IS NULL OR (typeof("CHMET") = 'text')) CONSTRAINT "Chemicals.CHMET:length" CHECK ("CHMET" IS NULL OR (length("CHMET") <= 5)),
    "CHDEP" REAL CONSTRAINT "Chemicals.CHDEP:type" CHECK ("CHDEP" IS NULL OR (typeof("CHDEP") = 'real' AND abs("CHDEP") <= 3.402823466e38)),
    "CHT" TEXT COLLATE NOCASE CONSTRAINT "Chemicals.CHT:type" CHECK ("CHT" IS NULL OR (typeof("CHT") = 'text')) CONSTRAINT "Chemicals.CHT:length" CHECK ("CHT" IS NULL OR (length("CHT") <= 5)),
    CONSTRAINT "Chem_Applications" FOREIGN KEY ("LNCHE") REFERENCES "ChemLevelNames" ("LNCHE") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE INDEX "Chemicals.CHEMIndex" ON "Chemicals" ("LNCHE");
CREATE TABLE "Tillage" (
    "LNTIL" INTEGER CONSTRAINT "Tillage.LNTIL:type" CHECK ("LNTIL" IS NULL OR (typeof("LNTIL") = 'integer' AND "LNTIL" BETWEEN -32768 AND 32767)),
    "TDATE" TEXT COLLATE NOCASE CONSTRAINT "Tillage.TDATE:type" CHECK ("TDATE" IS NULL OR (typeof("TDATE") = 'text')) CONSTRAINT "Tillage.TDATE:length" CHECK ("TDATE" IS NULL OR (length("TDATE") <= 5)),
    "TIMPL" TEXT COLLATE NOCASE CONSTRAINT "Tillage.TIMPL:type" CHECK ("TIMPL" IS NULL OR (typeof("TIMPL") = 'text')) CONSTRAINT "Tillage.TIMPL:length" CHECK ("TIMPL" IS NULL OR (length("TIMPL") <= 5)),
    "TDEP" REAL CONSTRAINT "Tillage.TDEP:type" CHECK ("TDEP" IS NULL OR (typeof("TDEP") = 'real' AND abs("TDEP") <= 3.402823466e38)),
    CONSTRAINT "Till_Applications" FOREIGN KEY ("LNTIL") REFERENCES "TillLevelNames" ("LNTIL") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE INDEX "Tillage.TILIndex" ON "Tillage" ("LNTIL");
CREATE TABLE "EnvironMod" (
    "LNENV" INTEGER CONSTRAINT "EnvironMod.LNENV:type" CHECK ("LNENV" IS NULL OR (typeof("LNENV") = 'integer' AND "LNENV" BETWEEN -32768 AND 32767)),
    "WMDATE" TEXT COLLATE NOCASE CONSTRAINT "EnvironMod.WMDATE:type" CHECK ("WMDATE" IS NULL OR (typeof("WMDATE") = 'text')) CONSTRAINT "EnvironMod.WMDATE:length" CHECK ("WMDATE" IS NULL OR (length("WMDATE") <= 5)),
    "DAYFAC" TEXT COLLATE NOCASE CONSTRAINT "EnvironMod.DAYFAC:type" CHECK ("DAYFAC" IS NULL OR (typeof("DAYFAC") = 'text')) CONSTRAINT "EnvironMod.DAYFAC:length" CHECK ("DAYFAC" IS NULL OR (length("DAYFAC") <= 1)),
    "DAYADJ" REAL CONSTRAINT "EnvironMod.DAYADJ:type" CHECK ("DAYADJ" IS NULL OR (typeof("DAYADJ") = 'real' AND abs("DAYADJ") <= 3.402823466e38)),
    "RADFAC" TEXT COLLATE NOCASE CONSTRAINT "EnvironMod.RADFAC:type" CHECK ("RADFAC" IS NULL OR (typeof("RADFAC") = 'text')) CONSTRAINT "EnvironMod.RADFAC:length" CHECK ("RADFAC" IS NULL OR (length("RADFAC") <= 1)),
    "RADADJ" REAL CONSTRAINT "EnvironMod.RADADJ:type" CHECK ("RADADJ" IS NULL OR (typeof("RADADJ") = 'real' AND abs("RADADJ") <= 3.402823466e38)),
    "TXFAC" TEXT COLLATE NOCASE CONSTRAINT "EnvironMod.TXFAC:type" CHECK ("TXFAC" IS NULL OR (typeof("TXFAC") = 'text')) CONSTRAINT "EnvironMod.TXFAC:length" CHECK ("TXFAC" IS NULL OR (length("TXFAC") <= 1)),
    "TXADJ" REAL CONSTRAINT "EnvironMod.TXADJ:type" CHECK ("TXADJ" IS NULL OR (typeof("TXADJ") = 'real' AND abs("TXADJ") <= 3.402823466e38)),
    "TMFAC" TEXT COLLATE NOCASE CONSTRAINT "EnvironMod.TMFAC:type" CHECK ("TMFAC" IS NULL OR (typeof("TMFAC") = 'text')) CONSTRAINT "EnvironMod.TMFAC:length" CHECK ("TMFAC" IS NULL OR (length("TMFAC") <= 1)),
    "TMADJ" REAL CONSTRAINT "EnvironMod.TMADJ:type" CHECK ("TMADJ" IS NULL OR (typeof("TMADJ") = 'real' AND abs("TMADJ") <= 3.402823466e38)),
    "PRCFAC" TEXT COLLATE NOCASE CONSTRAINT "EnvironMod.PRCFAC:type" CHECK ("PRCFAC" IS NULL OR (typeof("PRCFAC") = 'text')) CONSTRAINT "EnvironMod.PRCFAC:length" CHECK ("PRCFAC" IS NULL OR (length("PRCFAC") <= 1)),
    "PRCADJ" REAL CONSTRAINT "EnvironMod.PRCADJ:type" CHECK ("PRCADJ" IS NULL OR (typeof("PRCADJ") = 'real' AND abs("PRCADJ") <= 3.402823466e38)),
    "CO2FAC" TEXT COLLATE NOCASE CONSTRAINT "EnvironMod.CO2FAC:type" CHECK ("CO2FAC" IS NULL OR (typeof("CO2FAC") = 'text')) CONSTRAINT "EnvironMod.CO2FAC:length" CHECK ("CO2FAC" IS NULL OR (length("CO2FAC") <= 1)),
    "CO2ADJ" REAL CONSTRAINT "EnvironMod.CO2ADJ:type" CHECK ("CO2ADJ" IS NULL OR (typeof("CO2ADJ") = 'real' AND abs("CO2ADJ") <= 3.402823466e38)),
    "DPTFAC" TEXT COLLATE NOCASE CONSTRAINT "EnvironMod.DPTFAC:type" CHECK ("DPTFAC" IS NULL OR (typeof("DPTFAC") = 'text')) CONSTRAINT "EnvironMod.DPTFAC:length" CHECK ("DPTFAC" IS NULL OR (length("DPTFAC") <= 1)),
    "DPTADJ" REAL CONSTRAINT "EnvironMod.DPTADJ:type" CHECK ("DPTADJ" IS NULL OR (typeof("DPTADJ") = 'real' AND abs("DPTADJ") <= 3.402823466e38)),
    "WNDFAC" TEXT COLLATE NOCASE CONSTRAINT "EnvironMod.WNDFAC:type" CHECK ("WNDFAC" IS NULL OR (typeof("WNDFAC") = 'text')) CONSTRAINT "EnvironMod.WNDFAC:length" CHECK ("WNDFAC" IS NULL OR (length("WNDFAC") <= 1)),
    "WNDADJ" REAL CONSTRAINT "EnvironMod.WNDADJ:type" CHECK ("WNDADJ" IS NULL OR (typeof("WNDADJ") = 'real' AND abs("WNDADJ") <= 3.402823466e38)),
    CONSTRAINT "ENV_Applications" FOREIGN KEY ("LNENV") REFERENCES "EnvLevelNames" ("LNENV") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE INDEX "EnvironMod.ENVIndex" ON "EnvironMod" ("LNENV");
CREATE TABLE "Harvest" (
    "LNHAR" INTEGER CONSTRAINT "Harvest.LNHAR:type" CHECK ("LNHAR" IS NULL OR (typeof("LNHAR") = 'integer' AND "LNHAR" BETWEEN -32768 AND 32767)),
    "HDATE" TEXT COLLATE NOCASE CONSTRAINT "Harvest.HDATE:type" CHECK ("HDATE" IS NULL OR (typeof("HDATE") = 'text')) CONSTRAINT "Harvest.HDATE:length" CHECK ("HDATE" IS NULL OR (length("HDATE") <= 5)),
    "HSTG" TEXT COLLATE NOCASE CONSTRAINT "Harvest.HSTG:type" CHECK ("HSTG" IS NULL OR (typeof("HSTG") = 'text')) CONSTRAINT "Harvest.HSTG:length" CHECK ("HSTG" IS NULL OR (length("HSTG") <= 5)),
    "HCOM" TEXT COLLATE NOCASE CONSTRAINT "Harvest.HCOM:type" CHECK ("HCOM" IS NULL OR (typeof("HCOM") = 'text')) CONSTRAINT "Harvest.HCOM:length" CHECK ("HCOM" IS NULL OR (length("HCOM") <= 5)),
    "HSIZ" TEXT COLLATE NOCASE CONSTRAINT "Harvest.HSIZ:type" CHECK ("HSIZ" IS NULL OR (typeof("HSIZ") = 'text')) CONSTRAINT "Harvest.HSIZ:length" CHECK ("HSIZ" IS NULL OR (length("HSIZ") <= 5)),
    "HPC" REAL CONSTRAINT "Harvest.HPC:type" CHECK ("HPC" IS NULL OR (typeof("HPC") = 'real' AND abs("HPC") <= 3.402823466e38)),
    "HBPC" REAL CONSTRAINT "Harvest.HBPC:type" CHECK ("HBPC" IS NULL OR (typeof("HBPC") = 'real' AND abs("HBPC") <= 3.402823466e38)),
    CONSTRAINT "HAR_Applications" FOREIGN KEY ("LNHAR") REFERENCES "HarLevelNames" ("LNHAR") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE INDEX "Harvest.HARIndex" ON "Harvest" ("LNHAR");
CREATE TABLE "SimulationControl" (
    "LNSIM" INTEGER CONSTRAINT "SimulationControl.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    "TITCOM" TEXT COLLATE NOCASE CONSTRAINT "SimulationControl.TITCOM:type" CHECK ("TITCOM" IS NULL OR (typeof("TITCOM") = 'text')) CONSTRAINT "SimulationControl.TITCOM:length" CHECK ("TITCOM" IS NULL OR (length("TITCOM") <= 11)),
    "NYRS" INTEGER CONSTRAINT "SimulationControl.NYRS:type" CHECK ("NYRS" IS NULL OR (typeof("NYRS") = 'integer' AND "NYRS" BETWEEN -32768 AND 32767)),
    "NREPSQ" INTEGER CONSTRAINT "SimulationControl.NREPSQ:type" CHECK ("NREPSQ" IS NULL OR (typeof("NREPSQ") = 'integer' AND "NREPSQ" BETWEEN -32768 AND 32767)),
    "ISIMI" TEXT COLLATE NOCASE CONSTRAINT "SimulationControl.ISIMI:type" CHECK ("ISIMI" IS NULL OR (typeof("ISIMI") = 'text')) CONSTRAINT "SimulationControl.ISIMI:length" CHECK ("ISIMI" IS NULL OR (length("ISIMI") <= 3)),
    "YRSIM" TEXT COLLATE NOCASE CONSTRAINT "SimulationControl.YRSIM:type" CHECK ("YRSIM" IS NULL OR (typeof("YRSIM") = 'text')) CONSTRAINT "SimulationControl.YRSIM:length" CHECK ("YRSIM" IS NULL OR (length("YRSIM") <= 5)),
    "RSEED" REAL CONSTRAINT "SimulationControl.RSEED:type" CHECK ("RSEED" IS NULL OR (typeof("RSEED") = 'real' AND abs("RSEED") <= 3.402823466e38)),
    "TITSIM" TEXT COLLATE NOCASE CONSTRAINT "SimulationControl.TITSIM:type" CHECK ("TITSIM" IS NULL OR (typeof("TITSIM") = 'text')) CONSTRAINT "SimulationControl.TITSIM:length" CHECK ("TITSIM" IS NULL OR (length("TITSIM") <= 30)),
    "Crop_Model" TEXT COLLATE NOCASE CONSTRAINT "SimulationControl.Crop_Model:type" CHECK ("Crop_Model" IS NULL OR (typeof("Crop_Model") = 'text')) CONSTRAINT "SimulationControl.Crop_Model:length" CHECK ("Crop_Model" IS NULL OR (length("Crop_Model") <= 20))
);
CREATE UNIQUE INDEX "SimulationControl.LNSIMIndex" ON "SimulationControl" ("LNSIM");
CREATE TABLE "SimulationControlOptions" (
    "LNSIM" INTEGER CONSTRAINT "SimulationControlOptions.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    "TITOPT" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOptions.TITOPT:type" CHECK ("TITOPT" IS NULL OR (typeof("TITOPT") = 'text')) CONSTRAINT "SimulationControlOptions.TITOPT:length" CHECK ("TITOPT" IS NULL OR (length("TITOPT") <= 11)),
    "ISWWAT" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOptions.ISWWAT:type" CHECK ("ISWWAT" IS NULL OR (typeof("ISWWAT") = 'text')) CONSTRAINT "SimulationControlOptions.ISWWAT:length" CHECK ("ISWWAT" IS NULL OR (length("ISWWAT") <= 1)),
    "ISWNIT" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOptions.ISWNIT:type" CHECK ("ISWNIT" IS NULL OR (typeof("ISWNIT") = 'text')) CONSTRAINT "SimulationControlOptions.ISWNIT:length" CHECK ("ISWNIT" IS NULL OR (length("ISWNIT") <= 1)),
    "ISWSYM" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOptions.ISWSYM:type" CHECK ("ISWSYM" IS NULL OR (typeof("ISWSYM") = 'text')) CONSTRAINT "SimulationControlOptions.ISWSYM:length" CHECK ("ISWSYM" IS NULL OR (length("ISWSYM") <= 1)),
    "ISWPHO" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOptions.ISWPHO:type" CHECK ("ISWPHO" IS NULL OR (typeof("ISWPHO") = 'text')) CONSTRAINT "SimulationControlOptions.ISWPHO:length" CHECK ("ISWPHO" IS NULL OR (length("ISWPHO") <= 1)),
    "ISWPOT" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOptions.ISWPOT:type" CHECK ("ISWPOT" IS NULL OR (typeof("ISWPOT") = 'text')) CONSTRAINT "SimulationControlOptions.ISWPOT:length" CHECK ("ISWPOT" IS NULL OR (length("ISWPOT") <= 1)),
    "ISWDIS" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOptions.ISWDIS:type" CHECK ("ISWDIS" IS NULL OR (typeof("ISWDIS") = 'text')) CONSTRAINT "SimulationControlOptions.ISWDIS:length" CHECK ("ISWDIS" IS NULL OR (length("ISWDIS") <= 1)),
    "ISCHEM" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOptions.ISCHEM:type" CHECK ("ISCHEM" IS NULL OR (typeof("ISCHEM") = 'text')) CONSTRAINT "SimulationControlOptions.ISCHEM:length" CHECK ("ISCHEM" IS NULL OR (length("ISCHEM") <= 1)),
    "ISTILL" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOptions.ISTILL:type" CHECK ("ISTILL" IS NULL OR (typeof("ISTILL") = 'text')) CONSTRAINT "SimulationControlOptions.ISTILL:length" CHECK ("ISTILL" IS NULL OR (length("ISTILL") <= 1)),
    "ISCO2" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOptions.ISCO2:type" CHECK ("ISCO2" IS NULL OR (typeof("ISCO2") = 'text')) CONSTRAINT "SimulationControlOptions.ISCO2:length" CHECK ("ISCO2" IS NULL OR (length("ISCO2") <= 1)),
    CONSTRAINT "Sim3" FOREIGN KEY ("LNSIM") REFERENCES "SimulationControl" ("LNSIM") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE TABLE "SimulationControlMethods" (
    "LNSIM" INTEGER CONSTRAINT "SimulationControlMethods.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    "TITMET" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.TITMET:type" CHECK ("TITMET" IS NULL OR (typeof("TITMET") = 'text')) CONSTRAINT "SimulationControlMethods.TITMET:length" CHECK ("TITMET" IS NULL OR (length("TITMET") <= 11)),
    "MEWTH" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.MEWTH:type" CHECK ("MEWTH" IS NULL OR (typeof("MEWTH") = 'text')) CONSTRAINT "SimulationControlMethods.MEWTH:length" CHECK ("MEWTH" IS NULL OR (length("MEWTH") <= 1)),
    "MESIC" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.MESIC:type" CHECK ("MESIC" IS NULL OR (typeof("MESIC") = 'text')) CONSTRAINT "SimulationControlMethods.MESIC:length" CHECK ("MESIC" IS NULL OR (length("MESIC") <= 1)),
    "MELI" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.MELI:type" CHECK ("MELI" IS NULL OR (typeof("MELI") = 'text')) CONSTRAINT "SimulationControlMethods.MELI:length" CHECK ("MELI" IS NULL OR (length("MELI") <= 1)),
    "MEEVP" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.MEEVP:type" CHECK ("MEEVP" IS NULL OR (typeof("MEEVP") = 'text')) CONSTRAINT "SimulationControlMethods.MEEVP:length" CHECK ("MEEVP" IS NULL OR (length("MEEVP") <= 1)),
    "MEINF" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.MEINF:type" CHECK ("MEINF" IS NULL OR (typeof("MEINF") = 'text')) CONSTRAINT "SimulationControlMethods.MEINF:length" CHECK ("MEINF" IS NULL OR (length("MEINF") <= 1)),
    "MEPHO" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.MEPHO:type" CHECK ("MEPHO" IS NULL OR (typeof("MEPHO") = 'text')) CONSTRAINT "SimulationControlMethods.MEPHO:length" CHECK ("MEPHO" IS NULL OR (length("MEPHO") <= 1)),
    "HYDRO" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.HYDRO:type" CHECK ("HYDRO" IS NULL OR (typeof("HYDRO") = 'text')) CONSTRAINT "SimulationControlMethods.HYDRO:length" CHECK ("HYDRO" IS NULL OR (length("HYDRO") <= 1)),
    "NSWIT" INTEGER CONSTRAINT "SimulationControlMethods.NSWIT:type" CHECK ("NSWIT" IS NULL OR (typeof("NSWIT") = 'integer' AND "NSWIT" BETWEEN -32768 AND 32767)),
    "MESOM" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.MESOM:type" CHECK ("MESOM" IS NULL OR (typeof("MESOM") = 'text')) CONSTRAINT "SimulationControlMethods.MESOM:length" CHECK ("MESOM" IS NULL OR (length("MESOM") <= 1)),
    "MESEV" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.MESEV:type" CHECK ("MESEV" IS NULL OR (typeof("MESEV") = 'text')) CONSTRAINT "SimulationControlMethods.MESEV:length" CHECK ("MESEV" IS NULL OR (length("MESEV") <= 1)),
    "MESOL" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlMethods.MESOL:type" CHECK ("MESOL" IS NULL OR (typeof("MESOL") = 'text')) CONSTRAINT "SimulationControlMethods.MESOL:length" CHECK ("MESOL" IS NULL OR (length("MESOL") <= 1)),
    CONSTRAINT "Sim2" FOREIGN KEY ("LNSIM") REFERENCES "SimulationControl" ("LNSIM") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE TABLE "SimulationControlManagement" (
    "LNSIM" INTEGER CONSTRAINT "SimulationControlManagement.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    "TITMAT" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlManagement.TITMAT:type" CHECK ("TITMAT" IS NULL OR (typeof("TITMAT") = 'text')) CONSTRAINT "SimulationControlManagement.TITMAT:length" CHECK ("TITMAT" IS NULL OR (length("TITMAT") <= 11)),
    "IPLTI" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlManagement.IPLTI:type" CHECK ("IPLTI" IS NULL OR (typeof("IPLTI") = 'text')) CONSTRAINT "SimulationControlManagement.IPLTI:length" CHECK ("IPLTI" IS NULL OR (length("IPLTI") <= 1)),
    "IIRRI" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlManagement.IIRRI:type" CHECK ("IIRRI" IS NULL OR (typeof("IIRRI") = 'text')) CONSTRAINT "SimulationControlManagement.IIRRI:length" CHECK ("IIRRI" IS NULL OR (length("IIRRI") <= 1)),
    "IFERI" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlManagement.IFERI:type" CHECK ("IFERI" IS NULL OR (typeof("IFERI") = 'text')) CONSTRAINT "SimulationControlManagement.IFERI:length" CHECK ("IFERI" IS NULL OR (length("IFERI") <= 1)),
    "IRESI" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlManagement.IRESI:type" CHECK ("IRESI" IS NULL OR (typeof("IRESI") = 'text')) CONSTRAINT "SimulationControlManagement.IRESI:length" CHECK ("IRESI" IS NULL OR (length("IRESI") <= 1)),
    "IHARI" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlManagement.IHARI:type" CHECK ("IHARI" IS NULL OR (typeof("IHARI") = 'text')) CONSTRAINT "SimulationControlManagement.IHARI:length" CHECK ("IHARI" IS NULL OR (length("IHARI") <= 1)),
    CONSTRAINT "Sim1" FOREIGN KEY ("LNSIM") REFERENCES "SimulationControl" ("LNSIM") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE TABLE "SimulationControlOutputs" (
    "LNSIM" INTEGER CONSTRAINT "SimulationControlOutputs.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    "TITOUT" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.TITOUT:type" CHECK ("TITOUT" IS NULL OR (typeof("TITOUT") = 'text')) CONSTRAINT "SimulationControlOutputs.TITOUT:length" CHECK ("TITOUT" IS NULL OR (length("TITOUT") <= 11)),
    "IOX" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.IOX:type" CHECK ("IOX" IS NULL OR (typeof("IOX") = 'text')) CONSTRAINT "SimulationControlOutputs.IOX:length" CHECK ("IOX" IS NULL OR (length("IOX") <= 1)),
    "IDETO" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.IDETO:type" CHECK ("IDETO" IS NULL OR (typeof("IDETO") = 'text')) CONSTRAINT "SimulationControlOutputs.IDETO:length" CHECK ("IDETO" IS NULL OR (length("IDETO") <= 1)),
    "IDETS" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.IDETS:type" CHECK ("IDETS" IS NULL OR (typeof("IDETS") = 'text')) CONSTRAINT "SimulationControlOutputs.IDETS:length" CHECK ("IDETS" IS NULL OR (length("IDETS") <= 1)),
    "FROP" INTEGER CONSTRAINT "SimulationControlOutputs.FROP:type" CHECK ("FROP" IS NULL OR (typeof("FROP") = 'integer' AND "FROP" BETWEEN -32768 AND 32767)),
    "IDETG" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.IDETG:type" CHECK ("IDETG" IS NULL OR (typeof("IDETG") = 'text')) CONSTRAINT "SimulationControlOutputs.IDETG:length" CHECK ("IDETG" IS NULL OR (length("IDETG") <= 1)),
    "IDETC" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.IDETC:type" CHECK ("IDETC" IS NULL OR (typeof("IDETC") = 'text')) CONSTRAINT "SimulationControlOutputs.IDETC:length" CHECK ("IDETC" IS NULL OR (length("IDETC") <= 1)),
    "IDETW" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.IDETW:type" CHECK ("IDETW" IS NULL OR (typeof("IDETW") = 'text')) CONSTRAINT "SimulationControlOutputs.IDETW:length" CHECK ("IDETW" IS NULL OR (length("IDETW") <= 1)),
    "IDETN" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.IDETN:type" CHECK ("IDETN" IS NULL OR (typeof("IDETN") = 'text')) CONSTRAINT "SimulationControlOutputs.IDETN:length" CHECK ("IDETN" IS NULL OR (length("IDETN") <= 1)),
    "IDETP" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.IDETP:type" CHECK ("IDETP" IS NULL OR (typeof("IDETP") = 'text')) CONSTRAINT "SimulationControlOutputs.IDETP:length" CHECK ("IDETP" IS NULL OR (length("IDETP") <= 1)),
    "IDETD" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.IDETD:type" CHECK ("IDETD" IS NULL OR (typeof("IDETD") = 'text')) CONSTRAINT "SimulationControlOutputs.IDETD:length" CHECK ("IDETD" IS NULL OR (length("IDETD") <= 1)),
    "VBOSE" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.VBOSE:type" CHECK ("VBOSE" IS NULL OR (typeof("VBOSE") = 'text')) CONSTRAINT "SimulationControlOutputs.VBOSE:length" CHECK ("VBOSE" IS NULL OR (length("VBOSE") <= 1)),
    "CHOUT" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.CHOUT:type" CHECK ("CHOUT" IS NULL OR (typeof("CHOUT") = 'text')) CONSTRAINT "SimulationControlOutputs.CHOUT:length" CHECK ("CHOUT" IS NULL OR (length("CHOUT") <= 1)),
    "OPOUT" TEXT COLLATE NOCASE CONSTRAINT "SimulationControlOutputs.OPOUT:type" CHECK ("OPOUT" IS NULL OR (typeof("OPOUT") = 'text')) CONSTRAINT "SimulationControlOutputs.OPOUT:length" CHECK ("OPOUT" IS NULL OR (length("OPOUT") <= 1)),
    CONSTRAINT "Sim4" FOREIGN KEY ("LNSIM") REFERENCES "SimulationControl" ("LNSIM") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE TABLE "AutoManagementPlanting" (
    "LNSIM" INTEGER CONSTRAINT "AutoManagementPlanting.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    "TITPLA" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementPlanting.TITPLA:type" CHECK ("TITPLA" IS NULL OR (typeof("TITPLA") = 'text')) CONSTRAINT "AutoManagementPlanting.TITPLA:length" CHECK ("TITPLA" IS NULL OR (length("TITPLA") <= 11)),
    "PWDINF" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementPlanting.PWDINF:type" CHECK ("PWDINF" IS NULL OR (typeof("PWDINF") = 'text')) CONSTRAINT "AutoManagementPlanting.PWDINF:length" CHECK ("PWDINF" IS NULL OR (length("PWDINF") <= 5)),
    "PWDINL" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementPlanting.PWDINL:type" CHECK ("PWDINL" IS NULL OR (typeof("PWDINL") = 'text')) CONSTRAINT "AutoManagementPlanting.PWDINL:length" CHECK ("PWDINL" IS NULL OR (length("PWDINL") <= 5)),
    "SWPLTL" REAL CONSTRAINT "AutoManagementPlanting.SWPLTL:type" CHECK ("SWPLTL" IS NULL OR (typeof("SWPLTL") = 'real' AND abs("SWPLTL") <= 3.402823466e38)),
    "SWPLTH" REAL CONSTRAINT "AutoManagementPlanting.SWPLTH:type" CHECK ("SWPLTH" IS NULL OR (typeof("SWPLTH") = 'real' AND abs("SWPLTH") <= 3.402823466e38)),
    "SWPLTD" REAL CONSTRAINT "AutoManagementPlanting.SWPLTD:type" CHECK ("SWPLTD" IS NULL OR (typeof("SWPLTD") = 'real' AND abs("SWPLTD") <= 3.402823466e38)),
    "PTX" REAL CONSTRAINT "AutoManagementPlanting.PTX:type" CHECK ("PTX" IS NULL OR (typeof("PTX") = 'real' AND abs("PTX") <= 3.402823466e38)),
    "PTTN" REAL CONSTRAINT "AutoManagementPlanting.PTTN:type" CHECK ("PTTN" IS NULL OR (typeof("PTTN") = 'real' AND abs("PTTN") <= 3.402823466e38)),
    CONSTRAINT "Sim8" FOREIGN KEY ("LNSIM") REFERENCES "SimulationControl" ("LNSIM") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE TABLE "AutoManagementIrrigation" (
    "LNSIM" INTEGER CONSTRAINT "AutoManagementIrrigation.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    "TITIRR" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementIrrigation.TITIRR:type" CHECK ("TITIRR" IS NULL OR (typeof("TITIRR") = 'text')) CONSTRAINT "AutoManagementIrrigation.TITIRR:length" CHECK ("TITIRR" IS NULL OR (length("TITIRR") <= 11)),
    "DSOIL" REAL CONSTRAINT "AutoManagementIrrigation.DSOIL:type" CHECK ("DSOIL" IS NULL OR (typeof("DSOIL") = 'real' AND abs("DSOIL") <= 3.402823466e38)),
    "THETAC" REAL CONSTRAINT "AutoManagementIrrigation.THETAC:type" CHECK ("THETAC" IS NULL OR (typeof("THETAC") = 'real' AND abs("THETAC") <= 3.402823466e38)),
    "IEPT" REAL CONSTRAINT "AutoManagementIrrigation.IEPT:type" CHECK ("IEPT" IS NULL OR (typeof("IEPT") = 'real' AND abs("IEPT") <= 3.402823466e38)),
    "IOFF" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementIrrigation.IOFF:type" CHECK ("IOFF" IS NULL OR (typeof("IOFF") = 'text')) CONSTRAINT "AutoManagementIrrigation.IOFF:length" CHECK ("IOFF" IS NULL OR (length("IOFF") <= 5)),
    "IAME" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementIrrigation.IAME:type" CHECK ("IAME" IS NULL OR (typeof("IAME") = 'text')) CONSTRAINT "AutoManagementIrrigation.IAME:length" CHECK ("IAME" IS NULL OR (length("IAME") <= 5)),
    "AIRAMT" REAL CONSTRAINT "AutoManagementIrrigation.AIRAMT:type" CHECK ("AIRAMT" IS NULL OR (typeof("AIRAMT") = 'real' AND abs("AIRAMT") <= 3.402823466e38)),
    "EFFIRR" REAL CONSTRAINT "AutoManagementIrrigation.EFFIRR:type" CHECK ("EFFIRR" IS NULL OR (typeof("EFFIRR") = 'real' AND abs("EFFIRR") <= 3.402823466e38)),
    CONSTRAINT "Sim6" FOREIGN KEY ("LNSIM") REFERENCES "SimulationControl" ("LNSIM") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE TABLE "AutoManagementNitrogen" (
    "LNSIM" INTEGER CONSTRAINT "AutoManagementNitrogen.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    "TITNIT" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementNitrogen.TITNIT:type" CHECK ("TITNIT" IS NULL OR (typeof("TITNIT") = 'text')) CONSTRAINT "AutoManagementNitrogen.TITNIT:length" CHECK ("TITNIT" IS NULL OR (length("TITNIT") <= 11)),
    "DSOILN" REAL CONSTRAINT "AutoManagementNitrogen.DSOILN:type" CHECK ("DSOILN" IS NULL OR (typeof("DSOILN") = 'real' AND abs("DSOILN") <= 3.402823466e38)),
    "SOILNC" REAL CONSTRAINT "AutoManagementNitrogen.SOILNC:type" CHECK ("SOILNC" IS NULL OR (typeof("SOILNC") = 'real' AND abs("SOILNC") <= 3.402823466e38)),
    "SOILNX" REAL CONSTRAINT "AutoManagementNitrogen.SOILNX:type" CHECK ("SOILNX" IS NULL OR (typeof("SOILNX") = 'real' AND abs("SOILNX") <= 3.402823466e38)),
    "NCODE" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementNitrogen.NCODE:type" CHECK ("NCODE" IS NULL OR (typeof("NCODE") = 'text')) CONSTRAINT "AutoManagementNitrogen.NCODE:length" CHECK ("NCODE" IS NULL OR (length("NCODE") <= 5)),
    "NEND" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementNitrogen.NEND:type" CHECK ("NEND" IS NULL OR (typeof("NEND") = 'text')) CONSTRAINT "AutoManagementNitrogen.NEND:length" CHECK ("NEND" IS NULL OR (length("NEND") <= 5)),
    CONSTRAINT "Sim7" FOREIGN KEY ("LNSIM") REFERENCES "SimulationControl" ("LNSIM") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE TABLE "AutoManagementResidues" (
    "LNSIM" INTEGER CONSTRAINT "AutoManagementResidues.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    "TITRES" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementResidues.TITRES:type" CHECK ("TITRES" IS NULL OR (typeof("TITRES") = 'text')) CONSTRAINT "AutoManagementResidues.TITRES:length" CHECK ("TITRES" IS NULL OR (length("TITRES") <= 11)),
    "RIP" REAL CONSTRAINT "AutoManagementResidues.RIP:type" CHECK ("RIP" IS NULL OR (typeof("RIP") = 'real' AND abs("RIP") <= 3.402823466e38)),
    "NRESDL" REAL CONSTRAINT "AutoManagementResidues.NRESDL:type" CHECK ("NRESDL" IS NULL OR (typeof("NRESDL") = 'real' AND abs("NRESDL") <= 3.402823466e38)),
    "DRESMG" REAL CONSTRAINT "AutoManagementResidues.DRESMG:type" CHECK ("DRESMG" IS NULL OR (typeof("DRESMG") = 'real' AND abs("DRESMG") <= 3.402823466e38)),
    CONSTRAINT "Sim9" FOREIGN KEY ("LNSIM") REFERENCES "SimulationControl" ("LNSIM") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE TABLE "AutoManagementHarvest" (
    "LNSIM" INTEGER CONSTRAINT "AutoManagementHarvest.LNSIM:type" CHECK ("LNSIM" IS NULL OR (typeof("LNSIM") = 'integer' AND "LNSIM" BETWEEN -32768 AND 32767)),
    "TITHAR" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementHarvest.TITHAR:type" CHECK ("TITHAR" IS NULL OR (typeof("TITHAR") = 'text')) CONSTRAINT "AutoManagementHarvest.TITHAR:length" CHECK ("TITHAR" IS NULL OR (length("TITHAR") <= 11)),
    "HDLAY" REAL CONSTRAINT "AutoManagementHarvest.HDLAY:type" CHECK ("HDLAY" IS NULL OR (typeof("HDLAY") = 'real' AND abs("HDLAY") <= 3.402823466e38)),
    "HLATE" TEXT COLLATE NOCASE CONSTRAINT "AutoManagementHarvest.HLATE:type" CHECK ("HLATE" IS NULL OR (typeof("HLATE") = 'text')) CONSTRAINT "AutoManagementHarvest.HLATE:length" CHECK ("HLATE" IS NULL OR (length("HLATE") <= 5)),
    "HPP" REAL CONSTRAINT "AutoManagementHarvest.HPP:type" CHECK ("HPP" IS NULL OR (typeof("HPP") = 'real' AND abs("HPP") <= 3.402823466e38)),
    "HRP" REAL CONSTRAINT "AutoManagementHarvest.HRP:type" CHECK ("HRP" IS NULL OR (typeof("HRP") = 'real' AND abs("HRP") <= 3.402823466e38)),
    CONSTRAINT "Sim5" FOREIGN KEY ("LNSIM") REFERENCES "SimulationControl" ("LNSIM") ON UPDATE CASCADE ON DELETE NO ACTION
);
CREATE TABLE "GeneralInfo" (
    "PEOPLE" TEXT COLLATE NOCASE CONSTRAINT "GeneralInfo.PEOPLE:type" CHECK ("PEOPLE" IS NULL OR (typeof("PEOPLE") = 'text')) CONSTRAINT "GeneralInfo.PEOPLE:length" CHECK ("PEOPLE" IS NULL OR (length("PEOPLE") <= 200)),
    "ADDRESS" TEXT COLLATE NOCASE CONSTRAINT "GeneralInfo.ADDRESS:type" CHECK ("ADDRESS" IS NULL OR (typeof("ADDRESS") = 'text')) CONSTRAINT "GeneralInfo.ADDRESS:length" CHECK ("ADDRESS" IS NULL OR (length("ADDRESS") <= 200)),
    "SITE" TEXT COLLATE NOCASE CONSTRAINT "GeneralInfo.SITE:type" CHECK ("SITE" IS NULL OR (typeof("SITE") = 'text')) CONSTRAINT "GeneralInfo.SITE:length" CHECK ("SITE" IS NULL OR (length("SITE") <= 75))
);
CREATE TABLE "PlotInfo" (
    "PAREA" REAL CONSTRAINT "PlotInfo.PAREA:type" CHECK ("PAREA" IS NULL OR (typeof("PAREA") = 'real' AND abs("PAREA") <= 3.402823466e38)),
    "PRNO" INTEGER CONSTRAINT "PlotInfo.PRNO:type" CHECK ("PRNO" IS NULL OR (typeof("PRNO") = 'integer' AND "PRNO" BETWEEN -32768 AND 32767)),
    "PLEN" REAL CONSTRAINT "PlotInfo.PLEN:type" CHECK ("PLEN" IS NULL OR (typeof("PLEN") = 'real' AND abs("PLEN") <= 3.402823466e38)),
    "PLDR" INTEGER CONSTRAINT "PlotInfo.PLDR:type" CHECK ("PLDR" IS NULL OR (typeof("PLDR") = 'integer' AND "PLDR" BETWEEN -32768 AND 32767)),
    "PLSP" INTEGER CONSTRAINT "PlotInfo.PLSP:type" CHECK ("PLSP" IS NULL OR (typeof("PLSP") = 'integer' AND "PLSP" BETWEEN -32768 AND 32767)),
    "PLAY" TEXT COLLATE NOCASE CONSTRAINT "PlotInfo.PLAY:type" CHECK ("PLAY" IS NULL OR (typeof("PLAY") = 'text')) CONSTRAINT "PlotInfo.PLAY:length" CHECK ("PLAY" IS NULL OR (length("PLAY") <= 5)),
    "HAREA" REAL CONSTRAINT "PlotInfo.HAREA:type" CHECK ("HAREA" IS NULL OR (typeof("HAREA") = 'real' AND abs("HAREA") <= 3.402823466e38)),
    "HRNO" INTEGER CONSTRAINT "PlotInfo.HRNO:type" CHECK ("HRNO" IS NULL OR (typeof("HRNO") = 'integer' AND "HRNO" BETWEEN -32768 AND 32767)),
    "HLEN" REAL CONSTRAINT "PlotInfo.HLEN:type" CHECK ("HLEN" IS NULL OR (typeof("HLEN") = 'real' AND abs("HLEN") <= 3.402823466e38)),
    "HARM" TEXT COLLATE NOCASE CONSTRAINT "PlotInfo.HARM:type" CHECK ("HARM" IS NULL OR (typeof("HARM") = 'text')) CONSTRAINT "PlotInfo.HARM:length" CHECK ("HARM" IS NULL OR (length("HARM") <= 15))
);
CREATE TABLE "ExpDetails" (
    "INSTE" TEXT COLLATE NOCASE CONSTRAINT "ExpDetails.INSTE:type" CHECK ("INSTE" IS NULL OR (typeof("INSTE") = 'text')) CONSTRAINT "ExpDetails.INSTE:length" CHECK ("INSTE" IS NULL OR (length("INSTE") <= 2)),
    "SITEE" TEXT COLLATE NOCASE CONSTRAINT "ExpDetails.SITEE:type" CHECK ("SITEE" IS NULL OR (typeof("SITEE") = 'text')) CONSTRAINT "ExpDetails.SITEE:length" CHECK ("SITEE" IS NULL OR (length("SITEE") <= 2)),
    "EXPTNO" TEXT COLLATE NOCASE CONSTRAINT "ExpDetails.EXPTNO:type" CHECK ("EXPTNO" IS NULL OR (typeof("EXPTNO") = 'text')) CONSTRAINT "ExpDetails.EXPTNO:length" CHECK ("EXPTNO" IS NULL OR (length("EXPTNO") <= 4)),
    "CODE" TEXT COLLATE NOCASE CONSTRAINT "ExpDetails.CODE:type" CHECK ("CODE" IS NULL OR (typeof("CODE") = 'text')) CONSTRAINT "ExpDetails.CODE:length" CHECK ("CODE" IS NULL OR (length("CODE") <= 2)),
    "ENAME" TEXT COLLATE NOCASE CONSTRAINT "ExpDetails.ENAME:type" CHECK ("ENAME" IS NULL OR (typeof("ENAME") = 'text')) CONSTRAINT "ExpDetails.ENAME:length" CHECK ("ENAME" IS NULL OR (length("ENAME") <= 70))
);
CREATE TABLE "FerLevelNames" (
    "LNFER" INTEGER CONSTRAINT "FerLevelNames.LNFER:type" CHECK ("LNFER" IS NULL OR (typeof("LNFER") = 'integer' AND "LNFER" BETWEEN -32768 AND 32767)),
    "FERNAME" TEXT COLLATE NOCASE CONSTRAINT "FerLevelNames.FERNAME:type" CHECK ("FERNAME" IS NULL OR (typeof("FERNAME") = 'text')) CONSTRAINT "FerLevelNames.FERNAME:length" CHECK ("FERNAME" IS NULL OR (length("FERNAME") <= 60))
);
CREATE UNIQUE INDEX "FerLevelNames.FERIndex" ON "FerLevelNames" ("LNFER");
CREATE TABLE "ChemLevelNames" (
    "LNCHE" INTEGER CONSTRAINT "ChemLevelNames.LNCHE:type" CHECK ("LNCHE" IS NULL OR (typeof("LNCHE") = 'integer' AND "LNCHE" BETWEEN -32768 AND 32767)),
    "CHNAME" TEXT COLLATE NOCASE CONSTRAINT "ChemLevelNames.CHNAME:type" CHECK ("CHNAME" IS NULL OR (typeof("CHNAME") = 'text')) CONSTRAINT "ChemLevelNames.CHNAME:length" CHECK ("CHNAME" IS NULL OR (length("CHNAME") <= 60))
);
CREATE UNIQUE INDEX "ChemLevelNames.ChemIndex" ON "ChemLevelNames" ("LNCHE");
CREATE TABLE "HarLevelNames" (
    "LNHAR" INTEGER CONSTRAINT "HarLevelNames.LNHAR:type" CHECK ("LNHAR" IS NULL OR (typeof("LNHAR") = 'integer' AND "LNHAR" BETWEEN -32768 AND 32767)),
    "HNAME" TEXT COLLATE NOCASE CONSTRAINT "HarLevelNames.HNAME:type" CHECK ("HNAME" IS NULL OR (typeof("HNAME") = 'text')) CONSTRAINT "HarLevelNames.HNAME:length" CHECK ("HNAME" IS NULL OR (length("HNAME") <= 60))
);
CREATE UNIQUE INDEX "HarLevelNames.HARIndex" ON "HarLevelNames" ("LNHAR");
CREATE TABLE "ResLevelNames" (
    "LNRES" INTEGER CONSTRAINT "ResLevelNames.LNRES:type" CHECK ("LNRES" IS NULL OR (typeof("LNRES") = 'integer' AND "LNRES" BETWEEN -32768 AND 32767)),
    "RENAME" TEXT COLLATE NOCASE CONSTRAINT "ResLevelNames.RENAME:type" CHECK ("RENAME" IS NULL OR (typeof("RENAME") = 'text')) CONSTRAINT "ResLevelNames.RENAME:length" CHECK ("RENAME" IS NULL OR (length("RENAME") <= 60))
);
CREATE UNIQUE INDEX "ResLevelNames.LNRESIndex" ON "ResLevelNames" ("LNRES");
CREATE TABLE "TillLevelNames" (
    "LNTIL" INTEGER CONSTRAINT "TillLevelNames.LNTIL:type" CHECK ("LNTIL" IS NULL OR (typeof("LNTIL") = 'integer' AND "LNTIL" BETWEEN -32768 AND 32767)),
    "TNAME" TEXT COLLATE NOCASE CONSTRAINT "TillLevelNames.TNAME:type" CHECK ("TNAME" IS NULL OR (typeof("TNAME") = 'text')) CONSTRAINT "TillLevelNames.TNAME:length" CHECK ("TNAME" IS NULL OR (length("TNAME") <= 60))
);
CREATE UNIQUE INDEX "TillLevelNames.LNTILIndex" ON "TillLevelNames" ("LNTIL");
CREATE TABLE "EnvLevelNames" (
    "LNENV" INTEGER CONSTRAINT "EnvLevelNames.LNENV:type" CHECK ("LNENV" IS NULL OR (typeof("LNENV") = 'integer' AND "LNENV" BETWEEN -32768 AND 32767)),
    "ENVNAME" TEXT COLLATE NOCASE CONSTRAINT "EnvLevelNames.ENVNAME:type" CHECK ("ENVNAME" IS NULL OR (typeof("ENVNAME") = 'text')) CONSTRAINT "EnvLevelNames.ENVNAME:length" CHECK ("ENVNAME" IS NULL OR (length("ENVNAME") <= 60))
);
CREATE UNIQUE INDEX "EnvLevelNames.LNENVIndex" ON "EnvLevelNames" ("LNENV");
CREATE TABLE "SoilData" (
    "SLB" REAL CONSTRAINT "SoilData.SLB:type" CHECK ("SLB" IS NULL OR (typeof("SLB") = 'real' AND abs("SLB") <= 3.402823466e38)),
    "SLLL" REAL CONSTRAINT "SoilData.SLLL:type" CHECK ("SLLL" IS NULL OR (typeof("SLLL") = 'real' AND abs("SLLL") <= 3.402823466e38)),
    "SDUL" REAL CONSTRAINT "SoilData.SDUL:type" CHECK ("SDUL" IS NULL OR (typeof("SDUL") = 'real' AND abs("SDUL") <= 3.402823466e38)),
    "SBDM" REAL CONSTRAINT "SoilData.SBDM:type" CHECK ("SBDM" IS NULL OR (typeof("SBDM") = 'real' AND abs("SBDM") <= 3.402823466e38))
);
CREATE TABLE "FieldYears" (
    "Year" TEXT COLLATE NOCASE CONSTRAINT "FieldYears.Year:type" CHECK ("Year" IS NULL OR (typeof("Year") = 'text')) CONSTRAINT "FieldYears.Year:length" CHECK ("Year" IS NULL OR (length("Year") <= 255)) CONSTRAINT "FieldYears.Year:empty" CHECK ("Year" IS NULL OR (length("Year") > 0))
);
CREATE TABLE "IrrManagement" (
    "LNIR" INTEGER CONSTRAINT "IrrManagement.LNIR:type" CHECK ("LNIR" IS NULL OR (typeof("LNIR") = 'integer' AND "LNIR" BETWEEN -32768 AND 32767)),
    "IIRRI" TEXT COLLATE NOCASE CONSTRAINT "IrrManagement.IIRRI:type" CHECK ("IIRRI" IS NULL OR (typeof("IIRRI") = 'text')) CONSTRAINT "IrrManagement.IIRRI:length" CHECK ("IIRRI" IS NULL OR (length("IIRRI") <= 255))
);
CREATE UNIQUE INDEX "IrrManagement.IrrManIndex" ON "IrrManagement" ("LNIR");
CREATE TABLE "FerManagement" (
    "LNFER" INTEGER CONSTRAINT "FerManagement.LNFER:type" CHECK ("LNFER" IS NULL OR (typeof("LNFER") = 'integer' AND "LNFER" BETWEEN -32768 AND 32767)),
    "IFERI" TEXT COLLATE NOCASE CONSTRAINT "FerManagement.IFERI:type" CHECK ("IFERI" IS NULL OR (typeof("IFERI") = 'text')) CONSTRAINT "FerManagement.IFERI:length" CHECK ("IFERI" IS NULL OR (length("IFERI") <= 255))
);
CREATE UNIQUE INDEX "FerManagement.FerManIndex" ON "FerManagement" ("LNFER");
CREATE TABLE "ResManagement" (
    "LNRES" INTEGER CONSTRAINT "ResManagement.LNRES:type" CHECK ("LNRES" IS NULL OR (typeof("LNRES") = 'integer' AND "LNRES" BETWEEN -32768 AND 32767)),
    "IRESI" TEXT COLLATE NOCASE CONSTRAINT "ResManagement.IRESI:type" CHECK ("IRESI" IS NULL OR (typeof("IRESI") = 'text')) CONSTRAINT "ResManagement.IRESI:length" CHECK ("IRESI" IS NULL OR (length("IRESI") <= 255))
);
CREATE UNIQUE INDEX "ResManagement.ResManIndex" ON "ResManagement" ("LNRES");
CREATE TABLE "HarManagement" (
    "LNHAR" INTEGER CONSTRAINT "HarManagement.LNHAR:type" CHECK ("LNHAR" IS NULL OR (typeof("LNHAR") = 'integer' AND "LNHAR" BETWEEN -32768 AND 32767)),
    "IHARI" TEXT COLLATE NOCASE CONSTRAINT "HarManagement.IHARI:type" CHECK ("IHARI" IS NULL OR (typeof("IHARI") = 'text')) CONSTRAINT "HarManagement.IHARI:length" CHECK ("IHARI" IS NULL OR (length("IHARI") <= 255))
);
CREATE UNIQUE INDEX "HarManagement.HarManIndex" ON "HarManagement" ("LNHAR");
CREATE TABLE "ICSoil" (
    "SLNO" TEXT COLLATE NOCASE CONSTRAINT "ICSoil.SLNO:type" CHECK ("SLNO" IS NULL OR (typeof("SLNO") = 'text')) CONSTRAINT "ICSoil.SLNO:length" CHECK ("SLNO" IS NULL OR (length("SLNO") <= 255)) CONSTRAINT "ICSoil.SLNO:empty" CHECK ("SLNO" IS NULL OR (length("SLNO") > 0))
);

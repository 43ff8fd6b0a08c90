-- The weighing tickets, carriage rows, transit permits and automatic-document links are written only by their
-- definer functions: users' roles read them (their company's rows) and may not write them, whatever a later
-- grant says; the state names are constants shared by all companies.
REVOKE INSERT, UPDATE, DELETE, TRUNCATE
    ON Clr.Tbl_HeadWeight, Clr.Tbl_DetailWeight, Tbl_Clr_InfoCarry, Clr.Tbl_HeadAutoDocument,
       Tbl_Clr_HeadInternalTransit, Tbl_Clr_DetailInternalTransit, TSZ_COM_Settings
    FROM tarvanel_user, PUBLIC;
COMMENT ON TABLE Clr.Tbl_HeadWeight IS
    'Weighing tickets; read-only to users'' roles. Written only by Clr.SP_SaveWeight, Clr.SP_SetWeightState and Clr.SP_DeleteWeight, which check the rights.';
COMMENT ON TABLE Clr.Tbl_DetailWeight IS
    'Rows of weighing tickets; read-only to users'' roles. Written only by Clr.SP_SaveWeight and Clr.SP_DeleteWeight.';
COMMENT ON TABLE Tbl_Clr_InfoCarry IS
    'Carriage of warehouse documents and weighing tickets; read-only to users'' roles. Written only by Clr.SP_SaveInfoCarry, Clr.SP_DeleteInfoCarry and Clr.SP_SaveWeight.';
COMMENT ON TABLE Clr.Tbl_HeadAutoDocument IS
    'The bases of automatic warehouse documents; read-only to users'' roles. Written only by Clr.SP_SaveAutoDocument and, when the automatic document goes, Clr.Trg_Clr_AutoDocumentGone; read by Clr.Fun_WeightLocked.';
COMMENT ON TABLE Tbl_Clr_HeadInternalTransit IS
    'Internal transit permits; read-only to users'' roles. Written only by Clr.SP_SaveInternalTransit, Clr.SP_SetInternalTransitState and Clr.SP_DeleteInternalTransit.';
COMMENT ON TABLE Tbl_Clr_DetailInternalTransit IS
    'Rows of internal transit permits; read-only to users'' roles. Written only by Clr.SP_SaveInternalTransit and Clr.SP_DeleteInternalTransit.';
COMMENT ON TABLE TSZ_COM_Settings IS
    'Names of the permits'' states, shared by all companies (constants the patch seeds); read-only to users'' roles.';

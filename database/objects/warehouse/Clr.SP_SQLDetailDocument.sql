-- The session user's staging rows: "{DelTemp}" empties them (with their scratch serials and special sets); "{Fetch}" fills them with the rows of stored
-- document p_recno (which the user must be able to read), in Row order, with their item, unit and place
-- names, the codes and names of their counterpart, cost centre and project and the code of their account,
-- quantities as the grid shows them (thousands separated, every decimal kept), SaveRecord 0, and UseRecNo 1
-- where a later warehouse row is based on the row. Tokens are acted on in that order.
CREATE OR REPLACE FUNCTION Clr.SP_SQLDetailDocument(p_recno integer, p_operation text, p_company integer DEFAULT NULL)
RETURNS void LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_actor record := Clr.Fun_Actor(p_company);
BEGIN
    IF position('{DelTemp}' IN p_operation) > 0 THEN
        DELETE FROM Tbl_Clr_TempExportation t WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID;
        -- The rows' serials and special sets go with them.
        DELETE FROM Tbl_Clr_TempSerialObject t
         WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.TagSystem = 1;
        DELETE FROM Clr.Tbl_DetailTempSpecial t
         WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.TagSystem = 1;
    END IF;
    IF position('{Fetch}' IN p_operation) > 0 THEN
        IF NOT EXISTS (SELECT 1 FROM Tbl_Clr_HeadDocument h
                        WHERE h.Company = v_actor.Company AND h.RecNo = p_recno
                          AND (v_actor.UserID = 0 OR h.IndexDocument = ANY (Clr.Fun_ReadableKinds()))) THEN
            RAISE EXCEPTION 'رکورد در حال ویرایش در بانک اطلاعاتی موجود نمی باشد.' USING ERRCODE = 'no_data_found';
        END IF;
        INSERT INTO Tbl_Clr_TempExportation (
            Company, UserID, Row, DRecNo, RecNoAdvert, IndexAdvert, AdvertNo, RNBarCode, BarCode, RNObject,
            CodeObject, NameObject, KindOfService, NameKindOf, MethodsCode, StylePrice, RNScruple, NameScruple,
            PriScruple, ForScruple, Each, Equal, ActiveTolerance, Tolerance, Value, ValueTotal, PriValue, ForValue,
            ActivePrDate, ActiveExDate, PrDate, ExDate, ConfDate, Des, RNFormal, CodeFormal, NameFormal,
            DRNGroupFormal, RNCostCenter, CodeCostCenter, NameCostCenter, DRNGroupCostFormal, RNProject,
            CodeProject, NameProject, DRNGroupProjectFormal, CodeMoein, RecNoReceipt, IndexReceipt, NoReceipt,
            NameReceipt, RNPhysical, NamePhysical, DRNCellar, RefWeight, SerialObject, MinBacklog, MaxBacklog,
            AceOrdered, AceNick, DIndexState, UseRecNo, SaveRecord, DetectNumber, Standard, DRefMaster,
            DRegistryKey)
        SELECT d.Company, v_actor.UserID, d.Row, d.DRecNo, d.RecNoAdvert, d.IndexAdvert, d.AdvertNo, d.RNBarCode,
               b.BarCode, coalesce(d.RNObject, d.RNService), o.CodeObject, o.NameObject, coalesce(d.KindOfService, 1),
               CASE WHEN d.KindOfService = 2 THEN 'خدمات' ELSE 'کالا' END, d.MethodsCode, o.StylePrice, d.RNScruple,
               u.NameScruple, o.RNScruple, coalesce(o.RNSecScruple, 0), o.Each, o.Equal, o.ActiveTolerance,
               o.Tolerance, rtrim(to_char(d.Value, 'FM999,999,999,999,990.9999'), '.'),
               rtrim(to_char(d.ValueTotal, 'FM999,999,999,999,990.9999'), '.'), d.PriValue, d.ForValue, o.ActivePrDate,
               o.ActiveExDate, d.PrDate, d.ExDate, d.ConfDate, d.Des, d.RNDFormal, f.CodeFormal, f.NameFormal,
               d.DRNGroupFormal, d.RNDCostCenter, cc.CodeCostCenter, cc.NameCostCenter, d.DRNGroupCostFormal,
               d.RNDProject, pr.CodeProject, pr.NameProject, d.DRNGroupProjectFormal, m.CodeMoein, d.RecNoReceipt, d.IndexReceipt,
               d.NoReceipt, k.NameKind, d.RNPhysical, p.NamePhysical, d.DRNCellar, d.RefWeight, d.SerialObject,
               o.MinBacklog, o.MaxBacklog, o.AceOrdered, o.AceNick, d.DIndexState,
               CASE WHEN EXISTS (SELECT 1 FROM Tbl_Clr_DetailDocument l
                                  WHERE l.Company = d.Company AND l.RecNoAdvert = d.DRecNo
                                    AND l.IndexAdvert = d.DIndexDocument) THEN 1 ELSE 0 END,
               0, d.DetectNumber, o.Standard, d.DRefMaster, d.DRegistryKey
          FROM Tbl_Clr_DetailDocument d
          LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
          LEFT JOIN Tbl_Clr_DefineScruple u ON u.Company = d.Company AND u.RecNo = d.RNScruple
          LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RNBarCode
          LEFT JOIN Tbl_Clr_PhysicalPlace p ON p.Company = d.Company AND p.RecNo = d.RNPhysical
          LEFT JOIN Tbl_Clr_SetupDocuments k ON k.Company = d.Company AND k.IndexKind = d.IndexReceipt
          LEFT JOIN LATERAL (SELECT v.CodeFormal, v.NameFormal FROM View_Acc_ListFormal v
                              WHERE v.Company = d.Company AND v.RecNo = d.RNDFormal LIMIT 1) f ON true
          LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNDCostCenter
          LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = d.Company AND pr.RecNo = d.RNDProject
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = d.Company AND m.RecNo = d.AccRNMoein
         WHERE d.Company = v_actor.Company AND d.RefRecNo = p_recno
         ORDER BY d.Row, d.DRecNo;
    END IF;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_SQLDetailDocument(integer, text, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.SP_SQLDetailDocument(integer, text, integer) TO tarvanel_user;

COMMENT ON FUNCTION Clr.SP_SQLDetailDocument IS
    'Empties or fills the session user''s warehouse staging rows from a stored document. Called by CellarDocumentsData::fLoad and pClearStaging.';

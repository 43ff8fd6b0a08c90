-- The rows of warehouse documents of base kind p_base that a document of kind p_kind may take, with what is
-- left of each: its quantity less what rows based on it or drawing on it as a receipt took (rows of any
-- state and year, of the taker's side, Clr.Fun_BaseTakes; the taking document p_recno's own rows not
-- counted), in the row's unit (Debris) and in the
-- item's two units. Rows dated from the start of the fiscal year before p_year up to p_date (an inspection by
-- its confirmation date), with something left or taken by a weighing ticket, of the taking document's
-- warehouse (p_cellar; for a transfer or waste receipt, rows whose counterpart is that warehouse) and
-- counterpart (p_formal, 0 none). Each call answers its own caller: nothing is kept between calls.
-- A user sees rows only for a warehouse it may enter documents in; the session's company.
DROP FUNCTION IF EXISTS Clr.Fun_DebrisDocument(integer, integer, integer, text, text, integer, integer);
CREATE FUNCTION Clr.Fun_DebrisDocument(p_base integer, p_kind integer, p_recno integer, p_year text, p_date text,
                                       p_cellar integer, p_formal integer)
RETURNS TABLE (DRecNo integer, RecNo integer, IndexDocument integer, DocumentNo integer, DocumentDate text,
               ConfDate text, DayNo integer, DRow integer, RNObject integer, CodeObject text, NameObject text,
               TechnicalSpecs text, RNScruple integer, NameScruple text, PriScruple integer, RNBarCode integer,
               BarCode text, SerialObject text, RNCellar integer, CodeCellar text, NameCellar text,
               RNDFormal integer, DCodeFormal text, DNameFormal text, RNDCostCenter integer,
               DCodeCostCenter text, DNameCostCenter text, RNDProject integer, DCodeProject text,
               DNameProject text, MethodsCode text, PrDate text, ExDate text, Des text, FullDes text,
               Value numeric, Debris numeric, PriDebris numeric, ForDebris numeric, RefWeight integer,
               WeightNo integer, FinalWeight numeric, PriWeight numeric, ForWeight numeric)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_actor record := Clr.Fun_Actor(NULL);
    v_from text;
    v_same_cellar boolean;
    v_transfer boolean := p_kind IN (1007, 1011);
BEGIN
    IF NOT Clr.Fun_WarehouseBase(p_base) THEN
        RETURN;
    END IF;
    IF v_actor.UserID <> 0 AND coalesce(p_cellar, 0) NOT IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('InsertDocument') u) THEN
        RETURN;
    END IF;
    SELECT coalesce(max(y.StartFiscalYear::text COLLATE "C"), p_year) INTO v_from
      FROM Tbl_Main_DefineFiscalYear y
     WHERE y.Company = v_actor.Company AND y.StartFiscalYear::text COLLATE "C" < p_year COLLATE "C";
    -- Both kinds, or neither, have a warehouse as counterpart.
    SELECT coalesce(a.Cellar, 0) = coalesce(b.Cellar, 0) INTO v_same_cellar
      FROM Tbl_Clr_SetupDocuments a, Tbl_Clr_SetupDocuments b
     WHERE a.Company = v_actor.Company AND a.IndexKind = p_base AND b.Company = v_actor.Company
       AND b.IndexKind = p_kind;
    RETURN QUERY
    SELECT d.DRecNo, h.RecNo, h.IndexDocument, h.DocumentNo, h.DocumentDate::text, d.ConfDate::text, h.DayNo, d.Row,
           d.RNObject, o.CodeObject::text, o.NameObject::text, o.TechnicalSpecs::text, d.RNScruple,
           s.NameScruple::text, o.RNScruple, d.RNBarCode, b.BarCode::text, d.SerialObject::text, h.RNCellar,
           c.CodeCellar::text, c.NameCellar::text, coalesce(d.RNDFormal, h.RNFormal), f.CodeFormal, f.NameFormal,
           d.RNDCostCenter, cc.CodeCostCenter::text, cc.NameCostCenter::text, d.RNDProject, pr.CodeProject::text,
           pr.NameProject::text, d.MethodsCode::text, d.PrDate::text, d.ExDate::text, d.Des::text, h.FullDes::text,
           d.Value,
           round(CASE WHEN d.RNScruple = o.RNScruple THEN d.PriValue - used.Pri ELSE d.ForValue - used.For END, 3),
           round(d.PriValue - used.Pri, 3), round(d.ForValue - used.For, 3),
           w.DRecNo, w.DocumentNo, w.FinalWeight, w.PriWeight, w.ForWeight
      FROM Tbl_Clr_DetailDocument d
      JOIN Tbl_Clr_HeadDocument h ON h.Company = d.Company AND h.RecNo = d.RefRecNo
      JOIN Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
      LEFT JOIN Tbl_Clr_DefineScruple s ON s.Company = d.Company AND s.RecNo = d.RNScruple
      LEFT JOIN Tbl_Clr_ObjectBarCode b ON b.Company = d.Company AND b.RecNo = d.RNBarCode
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = h.Company AND c.RecNo = h.RNCellar
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = d.Company AND cc.RecNo = d.RNDCostCenter
      LEFT JOIN Tbl_Acc_DefineProject pr ON pr.Company = d.Company AND pr.RecNo = d.RNDProject
      -- A warehouse counterpart shows its warehouse code, as the document window finds it by.
      LEFT JOIN LATERAL (SELECT (coalesce((SELECT x.CodeCellar FROM Tbl_Clr_DefineCellar x
                                          WHERE v.StateFormal = 9 AND x.Company = v.Company AND x.RecNo = v.RecNo),
                                        v.vCodeFormal))::text AS CodeFormal,
                                v.NameFormal::text AS NameFormal
                           FROM View_Acc_ListFormal v
                          WHERE v.Company = d.Company AND v.RecNo = coalesce(d.RNDFormal, h.RNFormal) LIMIT 1) f ON true
      LEFT JOIN LATERAL (SELECT t.DRecNo, th.DocumentNo, t.FinalWeight, t.PriWeight, t.ForWeight
                           FROM Clr.Tbl_DetailWeight t JOIN Clr.Tbl_HeadWeight th ON th.Company = t.Company
                                                                                 AND th.RecNo = t.RefRecNo
                          WHERE t.Company = d.Company AND t.RecNoAdvert = d.DRecNo
                            AND t.IndexAdvert = h.IndexDocument LIMIT 1) w ON true
     CROSS JOIN LATERAL (SELECT coalesce(sum(u.Pri), 0) AS Pri, coalesce(sum(u.Sec), 0) AS For
                           FROM Clr.Fun_BaseTakes(d.Company, p_base, d.DRecNo, d.RNObject, true, p_kind) u
                          WHERE u.TakerRecNo IS DISTINCT FROM nullif(p_recno, 0)) used
     WHERE d.Company = v_actor.Company AND d.DIndexDocument = p_base AND h.IndexDocument = p_base
       AND h.DocumentDate::text COLLATE "C" >= v_from COLLATE "C"
       AND CASE WHEN p_base = 1162 THEN coalesce(nullif(trim(d.ConfDate::text), '/  /'), '') <> ''
                                        AND d.ConfDate::text COLLATE "C" <= p_date COLLATE "C"
                ELSE h.DocumentDate::text COLLATE "C" <= p_date COLLATE "C" END
       AND (round(d.PriValue - used.Pri, 3) > 0 OR w.DRecNo IS NOT NULL)
       AND CASE WHEN v_transfer THEN coalesce(d.RNDFormal, h.RNFormal) = p_cellar
                WHEN p_kind IN (1008, 1045, 1015, 1167, 1168, 1169) THEN true
                ELSE d.DRNCellar = p_cellar END
       AND (coalesce(p_formal, 0) = 0
            OR CASE WHEN v_transfer AND p_base NOT IN (1007, 1011) THEN d.DRNCellar = p_formal
                    WHEN coalesce(v_same_cellar, false) OR p_base IN (1007, 1011)
                        THEN coalesce(coalesce(d.RNDFormal, h.RNFormal), 0) IN (0, p_formal)
                    ELSE true END)
     ORDER BY h.DayNo, h.DocumentNo, d.Row;
END $$;
REVOKE ALL ON FUNCTION Clr.Fun_DebrisDocument(integer, integer, integer, text, text, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Clr.Fun_DebrisDocument(integer, integer, integer, text, text, integer, integer) TO tarvanel_user;
COMMENT ON FUNCTION Clr.Fun_DebrisDocument IS
    'The rows of a base kind''s warehouse documents a document may take, with what is left of each. Called by the warehouse document window''s base rows and its base-document list.';

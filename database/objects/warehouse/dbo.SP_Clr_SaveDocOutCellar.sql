-- The consumption issue (1121) of a contractor's invoice from the contractor's warehouse, dated as the
-- receipts, each row based on the receipt row of its product (pg_temp.Tmp_Clr_Products, which
-- dbo.SP_Clr_SaveDocInCellar filled and numbered) and kept in the place holding most of the material there
-- (the root place when none does); through the warehouse save, in the caller's transaction. Passed over
-- when no consumption has a positive quantity. Returns its message line.
DROP FUNCTION IF EXISTS dbo.SP_Clr_SaveDocOutCellar(Tbl_Clr_HeadDocument, integer, integer, jsonb);
CREATE FUNCTION dbo.SP_Clr_SaveDocOutCellar(inv Tbl_Clr_HeadDocument, p_receipt_kind integer, p_cellar integer,
                                            p_consumptions jsonb)
RETURNS text LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := inv.Company;
    v_lines jsonb;
    v_recno integer;
    v_base_list text;
BEGIN
    SELECT jsonb_agg(jsonb_build_object(
               'RecNoAdvert', p.DRecNo, 'IndexAdvert', p_receipt_kind,
               'AdvertNo', (SELECT h.DocumentNo FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_company AND h.RecNo = p.Receipt),
               'RNObject', nullif(x.r ->> 'rnobject', '')::integer, 'RNScruple', nullif(x.r ->> 'rnscruple', '')::integer,
               'Value', Clr.Fun_Number(x.r ->> 'value')::text, 'Des', x.r ->> 'des', 'RNFormal', inv.RNFormal,
               'RNCostCenter', r.RNDCostCenter, 'RNProject', coalesce(r.RNDProject, inv.RNProject),
               'DRNGroupCostFormal', r.DRNGroupCostFormal, 'DRNGroupProjectFormal', r.DRNGroupProjectFormal,
               'MethodsCode', p.MethodsCode,
               'RNPhysical', coalesce((SELECT s.RNPhysical FROM Clr.Tbl_Stock s
                                        WHERE s.Company = v_company AND s.RNCellar = p_cellar
                                          AND s.RNObject = nullif(x.r ->> 'rnobject', '')::integer AND s.RNPhysical > 0
                                        ORDER BY s.Qty DESC, s.RNPhysical LIMIT 1),
                                      Clr.Fun_DefaultPlace(v_company, p_cellar, NULL)))
           ORDER BY p.Line, x.n)
      INTO v_lines
      FROM jsonb_array_elements(Clr.Fun_LowerKeys(coalesce(p_consumptions, '[]'))) WITH ORDINALITY AS x(r, n)
      JOIN pg_temp.Tmp_Clr_Products p ON p.Key = x.r ->> 'product'
      JOIN Tbl_Clr_DetailDocument r ON r.Company = v_company AND r.DRecNo = p.DRecNo
     WHERE coalesce(Clr.Fun_Number(x.r ->> 'value'), 0) > 0;
    IF v_lines IS NULL THEN
        RETURN NULL;
    END IF;
    SELECT s.IndexBase INTO v_base_list FROM Tbl_Clr_SetupDocuments s WHERE s.Company = v_company AND s.IndexKind = 1121;
    IF NOT p_receipt_kind::text = ANY (string_to_array(replace(coalesce(v_base_list, ''), ' ', ''), ',')) THEN
        RAISE EXCEPTION 'سند از نوع "حواله مصرف تولید" نمی تواند مبنای رسید محصول باشد؛ تنظیمات اسناد انبار را اصلاح نمایید!'
            USING ERRCODE = 'check_violation';
    END IF;
    v_recno := dbo.SP_Clr_SaveDocument(
        jsonb_build_object('Company', v_company, 'IndexDocument', 1121, 'FiscalYear', inv.FiscalYear,
                           'DocumentDate', inv.DocumentDate, 'RNCellar', p_cellar, 'RNFormal', inv.RNFormal,
                           'RNProject', inv.RNProject, 'RNCostCenter', inv.RNCostCenter,
                           'RNGroupCostFormal', inv.RNGroupCostFormal, 'RNGroupProjectFormal', inv.RNGroupProjectFormal,
                           'IndexBase', p_receipt_kind, 'AutoPrice', 1),
        v_lines);
    RETURN E'\r\n' || 'سند حواله  انبار با شماره "'
        || (SELECT h.DocumentNo FROM Tbl_Clr_HeadDocument h WHERE h.Company = v_company AND h.RecNo = v_recno)
        || ' در ' || (SELECT c.NameCellar FROM Tbl_Clr_DefineCellar c WHERE c.Company = v_company AND c.RecNo = p_cellar)
        || '" صادر شد.*';
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_SaveDocOutCellar(Tbl_Clr_HeadDocument, integer, integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION dbo.SP_Clr_SaveDocOutCellar IS
    'Issues the consumption issue of a contractor''s invoice. Called by dbo.SP_Clr_SaveDocInCellar.';

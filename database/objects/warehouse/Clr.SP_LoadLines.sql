-- The rows of a warehouse document as the save and the row check read them: pg_temp.Tmp_Clr_Lines, one row
-- per element of p_lines (the staging table's columns by name, any letter case) with its position as Line,
-- quantities read from texts with thousands separators, and the quantity in the item's main and second
-- units (PriValue, ForValue, 4 places) worked out here from the item, never taken from the client.
CREATE OR REPLACE FUNCTION Clr.SP_LoadLines(p_company integer, p_lines jsonb)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
BEGIN
    IF to_regclass('pg_temp.tmp_clr_lines') IS NOT NULL THEN
        DROP TABLE pg_temp.Tmp_Clr_Lines;
    END IF;
    CREATE TEMP TABLE Tmp_Clr_Lines ON COMMIT DROP AS
    SELECT e.n::integer AS Line, x.AutoNumber, coalesce(x.DRecNo, 0) AS DRecNo, x.RecNoAdvert, x.IndexAdvert,
           x.AdvertNo, nullif(x.RNBarCode, 0) AS RNBarCode, nullif(x.RNObject, 0) AS RNObject, coalesce(x.KindOfService, 1) AS KindOfService,
           nullif(x.RNScruple, 0) AS RNScruple, nullif(x.RNFormal, 0) AS RNFormal,
           nullif(x.RNCostCenter, 0) AS RNCostCenter, nullif(x.RNProject, 0) AS RNProject, x.RecNoReceipt,
           x.IndexReceipt, x.NoReceipt, nullif(btrim(x.PrDate, ' /'), '') AS PrDate,
           nullif(btrim(x.ExDate, ' /'), '') AS ExDate, nullif(btrim(x.ConfDate, ' /'), '') AS ConfDate,
           coalesce(nullif(replace(btrim(x.Value), ',', ''), '')::numeric, 0) AS Value,
           coalesce(nullif(replace(btrim(x.ValueTotal), ',', ''), '')::numeric, 0) AS ValueTotal,
           x.Des, x.RefWeight, coalesce(x.WeightNo, 0) AS WeightNo, nullif(x.RNPhysical, 0) AS RNPhysical,
           x.SerialObject, x.DRNGroupFormal, x.DRNGroupCostFormal, x.DRNGroupProjectFormal, x.DetectNumber,
           x.MethodsCode, x.StylePrice, NULL::numeric AS PriValue, NULL::numeric AS ForValue
      FROM jsonb_array_elements(p_lines) WITH ORDINALITY AS e(v, n)
     CROSS JOIN LATERAL jsonb_to_record((SELECT jsonb_object_agg(lower(k.key), k.value) FROM jsonb_each(e.v) k))
           AS x(autonumber integer, drecno integer, recnoadvert integer, indexadvert integer, advertno bigint,
                rnbarcode integer, rnobject integer, kindofservice integer, rnscruple integer, rnformal integer,
                rncostcenter integer, rnproject integer, recnoreceipt integer, indexreceipt integer,
                noreceipt integer, prdate text, exdate text, confdate text, value text, valuetotal text, des text,
                refweight integer, weightno integer, rnphysical integer, serialobject text, drngroupformal integer,
                drngroupcostformal integer, drngroupprojectformal integer, detectnumber integer,
                methodscode integer, styleprice integer);
    UPDATE pg_temp.Tmp_Clr_Lines l SET PriValue = round(x.PriValue, 4), ForValue = round(x.ForValue, 4)
      FROM (SELECT t.Line, c.PriValue, c.ForValue
              FROM pg_temp.Tmp_Clr_Lines t
              JOIN Tbl_Clr_DefineObject o ON o.Company = p_company AND o.RecNo = t.RNObject,
                   LATERAL dbo.Fun_Clr_ConvertQuantity(t.Value, t.RNScruple = o.RNScruple, o.Each, o.Equal,
                                                       o.RNSecScruple IS NOT NULL) c
             WHERE t.KindOfService <> 2) x
     WHERE x.Line = l.Line;
    UPDATE pg_temp.Tmp_Clr_Lines l SET PriValue = l.Value, ForValue = 0 WHERE l.KindOfService = 2;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_LoadLines(integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_LoadLines IS
    'Reads a warehouse document''s rows into pg_temp.Tmp_Clr_Lines. Called by dbo.SP_Clr_SaveDocument and Clr.SP_ControlerSaveDocumentsRow.';

-- The rows of a warehouse document as the save and the row check read them: pg_temp.Tmp_Clr_Lines, one row
-- per element of p_lines (the staging table's columns by name, any letter case) with its position as Line,
-- quantities read from texts with thousands separators, and the quantity in the item's main and second
-- units (PriValue, ForValue, 4 places) worked out here from the item, never taken from the client, and the
-- row account's key (AccRNMoein) from its code (CodeMoein), as the window's pickers carry codes. The
-- table lives as long as the session and is emptied at each commit and each call, so that a save does not
-- create and drop a table each time. Each column is read under the one spelling its key has in the rows,
-- so the argument is read as it stands; only rows spelling one key two ways are read again from its text
-- with every key lowered.
CREATE OR REPLACE FUNCTION Clr.SP_LoadLines(p_company integer, p_lines jsonb)
RETURNS void LANGUAGE plpgsql SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    -- The row record's columns and their types.
    c_names constant text[] := '{autonumber,drecno,recnoadvert,indexadvert,advertno,rnbarcode,rnobject,'
        'kindofservice,rnscruple,rnformal,rncostcenter,rnproject,recnoreceipt,indexreceipt,noreceipt,prdate,'
        'exdate,confdate,value,valuetotal,des,refweight,weightno,rnphysical,serialobject,drngroupformal,'
        'drngroupcostformal,drngroupprojectformal,detectnumber,methodscode,styleprice,codemoein}';
    c_types constant text[] := '{integer,integer,integer,integer,bigint,integer,integer,integer,integer,'
        'integer,integer,integer,integer,integer,integer,text,text,text,text,text,text,integer,integer,integer,'
        'text,integer,integer,integer,integer,integer,integer,text}';
    v_lines jsonb := p_lines;
    v_rows constant jsonb := CASE jsonb_typeof(p_lines) WHEN 'array' THEN p_lines ELSE '[]' END;
    v_keys text[];
    v_columns text;
    v_values text;
    v_text text;
    v_key text;
BEGIN
    IF to_regclass('pg_temp.tmp_clr_lines') IS NULL THEN
        CREATE TEMP TABLE Tmp_Clr_Lines (
            Line integer, AutoNumber integer, DRecNo integer, RecNoAdvert integer, IndexAdvert integer,
            AdvertNo bigint, RNBarCode integer, RNObject integer, KindOfService integer, RNScruple integer,
            RNFormal integer, RNCostCenter integer, RNProject integer, RecNoReceipt integer, IndexReceipt integer,
            NoReceipt integer, PrDate text, ExDate text, ConfDate text, Value numeric, ValueTotal numeric, Des text,
            RefWeight integer, WeightNo integer, RNPhysical integer, SerialObject text, DRNGroupFormal integer,
            DRNGroupCostFormal integer, DRNGroupProjectFormal integer, DetectNumber integer, MethodsCode integer,
            StylePrice integer, CodeMoein text, PriValue numeric, ForValue numeric, AccRNMoein integer
        ) ON COMMIT DELETE ROWS;
    END IF;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_Lines');
    DELETE FROM pg_temp.Tmp_Clr_Lines;
    -- The keys of the rows, read from the parsed argument (a few times faster than matching them in its
    -- text).
    v_keys := Clr.Fun_LineKeys(v_rows);
    -- A key spelt two ways: every key lowered in the text, where a quote that ends a key is never escaped
    -- and one inside a value always, and the rows read again from it.
    IF EXISTS (SELECT 1 FROM unnest(v_keys) k GROUP BY lower(k) HAVING count(*) > 1) THEN
        v_text := p_lines::text;
        FOREACH v_key IN ARRAY v_keys LOOP
            IF v_key <> lower(v_key) THEN
                v_text := replace(v_text, '"' || v_key || '":', '"' || lower(v_key) || '":');
            END IF;
        END LOOP;
        v_lines := v_text::jsonb;
        v_keys := NULL;
    END IF;
    -- Each column under its key's spelling in the rows. Only the keys the rows hold are read from them (a
    -- 500-row save spells some 4 of the 32: reading them all cost 0.2 ms more), the first always, so that
    -- the list is never empty; the others are null, as a key a row lacks reads.
    SELECT string_agg(format('%I %s', s.Key, s.Type), ', ' ORDER BY s.n) FILTER (WHERE s.Held),
           string_agg(CASE WHEN s.Held THEN format('r.%I', s.Key) ELSE format('NULL::%s', s.Type) END, ', '
                      ORDER BY s.n)
      INTO v_columns, v_values
      FROM (SELECT c.n, c.Type, coalesce(k.Key, c.Name) AS Key, v_keys IS NULL OR k.Key IS NOT NULL OR c.n = 1 AS Held
              FROM unnest(c_names, c_types) WITH ORDINALITY c(Name, Type, n)
              LEFT JOIN LATERAL (SELECT k AS Key FROM unnest(v_keys) k WHERE lower(k) = c.Name LIMIT 1) k ON true) s;
    EXECUTE format($q$
    INSERT INTO pg_temp.Tmp_Clr_Lines
    SELECT l.*, CASE WHEN l.KindOfService = 2 THEN l.Value ELSE round(c.PriValue, 4) END,
           CASE WHEN l.KindOfService = 2 THEN 0 ELSE round(c.ForValue, 4) END, m.RecNo
      FROM (SELECT x.n::integer AS Line, x.AutoNumber, coalesce(x.DRecNo, 0), x.RecNoAdvert, x.IndexAdvert,
                   x.AdvertNo, nullif(x.RNBarCode, 0), nullif(x.RNObject, 0) AS RNObject,
                   coalesce(x.KindOfService, 1) AS KindOfService, nullif(x.RNScruple, 0) AS RNScruple,
                   nullif(x.RNFormal, 0), nullif(x.RNCostCenter, 0), nullif(x.RNProject, 0), x.RecNoReceipt,
                   x.IndexReceipt, x.NoReceipt, nullif(btrim(x.PrDate, ' /'), ''), nullif(btrim(x.ExDate, ' /'), ''),
                   nullif(btrim(x.ConfDate, ' /'), ''),
                   coalesce(nullif(replace(btrim(x.Value), ',', ''), '')::numeric, 0) AS Value,
                   coalesce(nullif(replace(btrim(x.ValueTotal), ',', ''), '')::numeric, 0),
                   x.Des, x.RefWeight, coalesce(x.WeightNo, 0), nullif(x.RNPhysical, 0), x.SerialObject,
                   x.DRNGroupFormal, x.DRNGroupCostFormal, x.DRNGroupProjectFormal, x.DetectNumber, x.MethodsCode,
                   x.StylePrice, nullif(btrim(x.CodeMoein), '') AS CodeMoein
              FROM (SELECT %s, r.ordinality FROM ROWS FROM (jsonb_to_recordset($1) AS (%s)) WITH ORDINALITY r)
                   AS x(AutoNumber, DRecNo, RecNoAdvert, IndexAdvert, AdvertNo, RNBarCode,
                                        RNObject, KindOfService, RNScruple, RNFormal, RNCostCenter, RNProject,
                                        RecNoReceipt, IndexReceipt, NoReceipt, PrDate, ExDate, ConfDate, Value,
                                        ValueTotal, Des, RefWeight, WeightNo, RNPhysical, SerialObject,
                                        DRNGroupFormal, DRNGroupCostFormal, DRNGroupProjectFormal, DetectNumber,
                                        MethodsCode, StylePrice, CodeMoein, n)) l
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = $2 AND o.RecNo = l.RNObject AND l.KindOfService <> 2
      LEFT JOIN LATERAL dbo.Fun_Clr_ConvertQuantity(l.Value, l.RNScruple = o.RNScruple, o.Each, o.Equal,
                                                    o.RNSecScruple IS NOT NULL) c ON o.RecNo IS NOT NULL
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = $2 AND m.CodeMoein = l.CodeMoein
     ORDER BY l.Line
    $q$, v_values, v_columns) USING v_lines, p_company;
END $$;
REVOKE ALL ON FUNCTION Clr.SP_LoadLines(integer, jsonb) FROM PUBLIC;

COMMENT ON FUNCTION Clr.SP_LoadLines IS
    'Reads a warehouse document''s rows into pg_temp.Tmp_Clr_Lines. Called by dbo.SP_Clr_SaveDocument and Clr.SP_ControlerSaveDocumentsRow.';

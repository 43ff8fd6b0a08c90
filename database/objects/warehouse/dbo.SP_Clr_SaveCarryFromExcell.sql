-- Adds carriage rows from a workbook to the rows of stored warehouse documents of a kind, all or nothing,
-- in the caller's transaction: each sheet row names its document (number, date, warehouse code) and item;
-- a registered carrier (IndexCompany 1) by its detail code and its driver by full name, a typed one by the
-- two names. Every row is checked first and each fault reported; a document row that has its carriage
-- already is passed over. With any refused row nothing is saved. Each row goes through Clr.SP_SaveInfoCarry
-- (its rights and its hold on the carried quantities).
-- p_rows: [{Row, DocumentNo, DocumentDate, CodeCellar, CodeObject, IndexCompany, NameCompany, NameEmployee,
--   NationalityEmployee, IndexTransport, Plaque, CertificateNo, ManifestNo, ManifestDate, PriValue, CostCarry,
--   Description, NoEvacuation, NoTransit, NoCRM, NoCustoms, EntranceBorder, EntryProcedure, OutputProcedure,
--   NoTali}].
-- Result: the refused rows, with the reasons.
DROP FUNCTION IF EXISTS dbo.SP_Clr_SaveCarryFromExcell(integer, jsonb);
CREATE FUNCTION dbo.SP_Clr_SaveCarryFromExcell(p_kind integer, p_rows jsonb)
RETURNS TABLE (RNDocument integer, NoDetection text, DateDetection text, DesError text)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_company integer := (Clr.Fun_Actor(NULL)).Company;
    v_row record;
    v_failed jsonb := '[]';
BEGIN
    CREATE TEMP TABLE IF NOT EXISTS Tmp_Clr_CarryImport (Row integer, DocumentNo text, DocumentDate text,
        RefRecNo integer, RNObject integer, RNScruple integer, RNCompany integer, RNEmployee integer, Skip boolean,
        Carry jsonb, Error text) ON COMMIT DROP;
    PERFORM Main.SP_RequireOwnTempTable('Tmp_Clr_CarryImport');
    TRUNCATE pg_temp.Tmp_Clr_CarryImport;
    INSERT INTO pg_temp.Tmp_Clr_CarryImport
    SELECT r.Row, r.No, r.Date, h.RecNo, o.RecNo, d.RNScruple, f.RecNo, em.RecNo,
           EXISTS (SELECT 1 FROM Tbl_Clr_InfoCarry c WHERE c.Company = v_company AND c.IndexType = 1
                      AND c.RefRecNo = h.RecNo AND c.RNObject = o.RecNo),
           l.e,
           nullif(concat_ws(' ',
               CASE WHEN o.RecNo IS NULL THEN 'کالا نامعتبر است' END,
               CASE WHEN c.RecNo IS NULL THEN 'انبار نامعتبر است' END,
               CASE WHEN c.RecNo IS NOT NULL AND h.RecNo IS NULL THEN 'اطلاعات سند نامعتبر است' END,
               CASE WHEN h.RecNo IS NOT NULL AND o.RecNo IS NOT NULL AND d.DRecNo IS NULL THEN 'اطلاعات ردیف نامعتبر است' END,
               CASE WHEN r.Registered AND f.RecNo IS NULL THEN 'شرکت حمل نامعتبر است' END,
               CASE WHEN r.Registered AND em.RecNo IS NULL THEN 'راننده نامعتبر است' END,
               CASE WHEN r.Qty !~ '^[0-9]+(\.[0-9]+)?$' THEN 'مقدار نامعتبر است'
                    WHEN d.DRecNo IS NOT NULL AND r.Qty::numeric > d.Value THEN 'مقدار نامعتبر است' END),
               '')
      FROM jsonb_array_elements(coalesce(p_rows, '[]')) AS x(v)
     CROSS JOIN LATERAL (SELECT jsonb_object_agg(lower(k.key), k.value) AS e FROM jsonb_each(x.v) k) l
     CROSS JOIN LATERAL (SELECT (e ->> 'row')::integer AS Row, coalesce(e ->> 'documentno', '') AS No,
                                coalesce(e ->> 'documentdate', '') AS Date, coalesce(e ->> 'codecellar', '') AS Cellar,
                                coalesce(e ->> 'codeobject', '') AS Code,
                                coalesce(e ->> 'indexcompany', '') = '1' AS Registered,
                                coalesce(e ->> 'namecompany', '') AS Carrier,
                                coalesce(e ->> 'nameemployee', '') AS Driver,
                                coalesce(nullif(replace(e ->> 'privalue', ',', ''), ''), '0') AS Qty) r
      LEFT JOIN Tbl_Clr_DefineObject o ON o.Company = v_company AND o.CodeObject = r.Code
      LEFT JOIN Tbl_Clr_DefineCellar c ON c.Company = v_company AND c.CodeCellar = r.Cellar
      LEFT JOIN Tbl_Clr_HeadDocument h
        ON h.Company = v_company AND h.IndexDocument = p_kind AND h.RNCellar = c.RecNo
       AND h.DocumentNo::text = r.No AND h.DocumentDate = r.Date
      LEFT JOIN LATERAL (SELECT x.DRecNo, x.RNScruple, x.Value FROM Tbl_Clr_DetailDocument x
                          WHERE x.Company = v_company AND x.RefRecNo = h.RecNo AND x.RNObject = o.RecNo
                          ORDER BY x.Row LIMIT 1) d ON true
      LEFT JOIN LATERAL (SELECT v.RecNo FROM View_Acc_ListFormal v
                          WHERE r.Registered AND v.Company = v_company AND v.CodeFormal = r.Carrier
                            AND v.StateFormal = 3 AND v.Active = 1 LIMIT 1) f ON true
      LEFT JOIN LATERAL (SELECT m.RecNo FROM View_Acc_DefineEmployee m
                          WHERE r.Registered AND m.Company = v_company AND m.RefRecNo = f.RecNo
                            AND m.FullName = r.Driver LIMIT 1) em ON true;

    IF NOT EXISTS (SELECT 1 FROM pg_temp.Tmp_Clr_CarryImport t WHERE t.Error IS NOT NULL) THEN
        BEGIN
            FOR v_row IN SELECT * FROM pg_temp.Tmp_Clr_CarryImport t WHERE NOT t.Skip ORDER BY t.Row LOOP
                BEGIN
                    PERFORM Clr.SP_SaveInfoCarry(v_row.Carry || jsonb_build_object(
                        'drecno', 0, 'refrecno', v_row.RefRecNo, 'rnobject', v_row.RNObject,
                        'rnscruple', v_row.RNScruple, 'rncompany', v_row.RNCompany, 'rnemployee', v_row.RNEmployee));
                EXCEPTION WHEN OTHERS THEN
                    v_failed := v_failed || jsonb_build_object('row', v_row.Row, 'error', SQLERRM);
                END;
            END LOOP;
            -- One refused row undoes every row saved before it.
            IF jsonb_array_length(v_failed) > 0 THEN
                RAISE EXCEPTION USING ERRCODE = 'TL002';
            END IF;
        EXCEPTION WHEN SQLSTATE 'TL002' THEN
            UPDATE pg_temp.Tmp_Clr_CarryImport t SET Error = f ->> 'error'
              FROM jsonb_array_elements(v_failed) f WHERE t.Row = (f ->> 'row')::integer;
        END;
    END IF;

    RETURN QUERY SELECT t.Row, t.DocumentNo, t.DocumentDate, t.Error FROM pg_temp.Tmp_Clr_CarryImport t
                  WHERE t.Error IS NOT NULL ORDER BY t.Row;
END $$;
REVOKE ALL ON FUNCTION dbo.SP_Clr_SaveCarryFromExcell(integer, jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.SP_Clr_SaveCarryFromExcell(integer, jsonb) TO tarvanel_user;
COMMENT ON FUNCTION dbo.SP_Clr_SaveCarryFromExcell IS
    'Adds carriage rows from a workbook to stored warehouse documents of a kind, all or nothing, and returns the rows it refused. Called by the warehouse document window''s carriage input.';

-- Issues (p_insert) or deletes the warehouse documents of the chosen components (p_rows, detail keys) of a
-- joint-product determination, under right 7406 and through the warehouse's own save and delete, so the
-- kind's and the warehouse's rights, numbering and stock hold as for any document. An issue makes one
-- document of kind p_kind (one whose setting keeps object details) in warehouse p_cellar on p_date, a row per
-- component without a standing document, its quantity the component's forecast weight in its main unit; the
-- rows keep the document. A delete removes each document one of the rows names, and every row of the
-- determination that named it forgets it. Returns the issued document's key (the count deleted).
CREATE OR REPLACE FUNCTION dbo.Sp_CreateClrDocumentFromProductDetails(p_company integer, p_recno integer,
                                                                      p_kind integer, p_cellar integer,
                                                                      p_date text, p_rows integer[],
                                                                      p_insert boolean)
RETURNS integer LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_head dbo.Tbl_Cos_HeadDeterminCostObjOfPro%ROWTYPE;
    v_doc integer;
    v_count integer := 0;
BEGIN
    PERFORM dbo.Fun_Cos_RequireRight(p_company, 7406);
    SELECT * INTO v_head FROM dbo.Tbl_Cos_HeadDeterminCostObjOfPro h
     WHERE h.Company = p_company AND h.RecNo = p_recno FOR UPDATE;
    IF NOT FOUND THEN
        RAISE EXCEPTION 'اطلاعات مورد نظر یافت نشد.' USING ERRCODE = 'no_data_found';
    END IF;
    -- A document deleted in the warehouse leaves its rows free.
    UPDATE dbo.Tbl_Cos_DetailDeterminCostObjOfPro d SET ClrDocumentAdvertRecNo = NULL
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND d.ClrDocumentAdvertRecNo IS NOT NULL
       AND NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_HeadDocument c
                        WHERE c.Company = d.Company AND c.RecNo = d.ClrDocumentAdvertRecNo);
    IF NOT p_insert THEN
        FOR v_doc IN SELECT DISTINCT d.ClrDocumentAdvertRecNo FROM dbo.Tbl_Cos_DetailDeterminCostObjOfPro d
                      WHERE d.Company = p_company AND d.RefRecNo = p_recno AND d.DRecNo = ANY (p_rows)
                        AND d.ClrDocumentAdvertRecNo IS NOT NULL LOOP
            PERFORM Clr.SP_DeleteDocument(v_doc, (SELECT c.IndexState FROM dbo.Tbl_Clr_HeadDocument c
                                                   WHERE c.Company = p_company AND c.RecNo = v_doc), p_company);
            UPDATE dbo.Tbl_Cos_DetailDeterminCostObjOfPro d SET ClrDocumentAdvertRecNo = NULL
             WHERE d.Company = p_company AND d.RefRecNo = p_recno AND d.ClrDocumentAdvertRecNo = v_doc;
            v_count := v_count + 1;
        END LOOP;
        IF v_count = 0 THEN
            RAISE EXCEPTION 'برای ردیف های انتخابی سند انبار صادر نشده است.' USING ERRCODE = 'no_data_found';
        END IF;
        RETURN v_count;
    END IF;

    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Clr_SetupDocuments s
                    WHERE s.Company = p_company AND s.IndexKind = p_kind AND coalesce(s.SaveObjectDetails, 0) = 1) THEN
        RAISE EXCEPTION 'نوع سند انبار نامعتبر است' USING ERRCODE = 'check_violation';
    END IF;
    IF NOT EXISTS (SELECT 1 FROM dbo.Tbl_Cos_DetailDeterminCostObjOfPro d
                    WHERE d.Company = p_company AND d.RefRecNo = p_recno AND d.DRecNo = ANY (p_rows)
                      AND d.ClrDocumentAdvertRecNo IS NULL AND d.WeightPor > 0) THEN
        RAISE EXCEPTION 'برای ردیف های انتخابی سند انبار صادر شده است یا وزنی ندارند.'
            USING ERRCODE = 'check_violation';
    END IF;
    v_doc := dbo.SP_Clr_SaveDocument(
        jsonb_build_object('Company', p_company, 'IndexDocument', p_kind, 'FiscalYear', v_head.FiscalYear,
                           'DocumentDate', p_date, 'RNCellar', p_cellar, 'AutoPrice', 0,
                           'Des', 'محصولات مشترک ' || (SELECT o.NameObject FROM dbo.Tbl_Clr_DefineObject o
                                                        WHERE o.Company = p_company AND o.RecNo = v_head.RNHeadObject)),
        (SELECT jsonb_agg(jsonb_build_object('RNObject', d.RNObject, 'RNScruple', o.RNScruple,
                                             'Value', d.WeightPor::text,
                                             'RNPhysical', Clr.Fun_DefaultPlace(p_company, p_cellar, d.RNObject))
                          ORDER BY d.Row, d.DRecNo)
           FROM dbo.Tbl_Cos_DetailDeterminCostObjOfPro d
           JOIN dbo.Tbl_Clr_DefineObject o ON o.Company = d.Company AND o.RecNo = d.RNObject
          WHERE d.Company = p_company AND d.RefRecNo = p_recno AND d.DRecNo = ANY (p_rows)
            AND d.ClrDocumentAdvertRecNo IS NULL AND d.WeightPor > 0));
    UPDATE dbo.Tbl_Cos_DetailDeterminCostObjOfPro d SET ClrDocumentAdvertRecNo = v_doc
     WHERE d.Company = p_company AND d.RefRecNo = p_recno AND d.DRecNo = ANY (p_rows)
       AND d.ClrDocumentAdvertRecNo IS NULL AND d.WeightPor > 0;
    RETURN v_doc;
END $$;
REVOKE ALL ON FUNCTION dbo.Sp_CreateClrDocumentFromProductDetails(integer, integer, integer, integer, text,
    integer[], boolean) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Sp_CreateClrDocumentFromProductDetails(integer, integer, integer, integer, text,
    integer[], boolean) TO tarvanel_user;

COMMENT ON FUNCTION dbo.Sp_CreateClrDocumentFromProductDetails IS
    'Issues or deletes the warehouse documents of a joint-product determination''s components (right 7406). Called by TForm_Cos_DeterminCostObjOfPro.';

-- The purchase invoices of the session's company meeting every item of a search, as keys. The search is
-- a JSON array of items {"Field": name, "Low", "High", "Text", "Checked": [integers], "Chosen": [keys]}:
-- the field is one of the names below, never SQL, and every value is compared as a typed value. Read as
-- the user over the warehouses whose documents the user may view, the tables' own row security deciding
-- which rows and carriage rows count. An unknown field or a value of the wrong kind is refused, so a
-- search never quietly means less than asked.
CREATE OR REPLACE FUNCTION dbo.Fun_Buy_InvoiceSearch(p_filter jsonb)
RETURNS SETOF integer
LANGUAGE plpgsql STABLE SECURITY INVOKER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_company integer := Main.Fun_SessionCompany();
    v_item jsonb;
    v_field text;
BEGIN
    IF v_company IS NULL THEN
        RETURN;
    END IF;
    IF p_filter IS NULL THEN
        p_filter := '[]';
    END IF;
    IF jsonb_typeof(p_filter) <> 'array' THEN
        RAISE EXCEPTION 'جستجو باید فهرستی از شرط ها باشد' USING ERRCODE = '22023';
    END IF;
    FOR v_item IN SELECT e FROM jsonb_array_elements(p_filter) e LOOP
        v_field := v_item ->> 'Field';
        IF v_field IS NULL OR v_field NOT IN (
            'DocumentNo', 'DocumentDate', 'IndexState', 'CellarKind', 'Cellar', 'Formal', 'Object',
            'BarCode', 'Carrier', 'Driver', 'ManifestNo', 'NameCompany', 'NameEmployee', 'WeighNo',
            'FullDes', 'Des', 'AdvertNo', 'NoDetection', 'DateDetection', 'Selected', 'CostCenter',
            'Project') THEN
            RAISE EXCEPTION 'شرط جستجوی ناشناخته: %', coalesce(v_field, '') USING ERRCODE = '22023';
        END IF;
        -- The values' kinds, checked once here so that the query below compares typed values only.
        BEGIN
            IF v_field IN ('DocumentNo', 'WeighNo', 'AdvertNo') THEN
                PERFORM (v_item ->> 'Low')::bigint, (v_item ->> 'High')::bigint;
            END IF;
            PERFORM x::integer FROM jsonb_array_elements_text(coalesce(v_item -> 'Checked', '[]')) x;
            PERFORM x::integer FROM jsonb_array_elements_text(coalesce(v_item -> 'Chosen', '[]')) x;
        EXCEPTION WHEN invalid_text_representation OR numeric_value_out_of_range OR invalid_parameter_value
                       OR cannot_coerce THEN
            RAISE EXCEPTION 'مقدار شرط «%» درست نیست', v_field USING ERRCODE = '22023';
        END;
    END LOOP;

    RETURN QUERY
    WITH items AS (
        SELECT e ->> 'Field' AS Field, e ->> 'Low' AS Low, e ->> 'High' AS High,
               nullif(e ->> 'Text', '') AS Txt,
               ARRAY(SELECT x::integer FROM jsonb_array_elements_text(coalesce(e -> 'Checked', '[]')) x) AS Checked,
               ARRAY(SELECT x::integer FROM jsonb_array_elements_text(coalesce(e -> 'Chosen', '[]')) x) AS Chosen
          FROM jsonb_array_elements(p_filter) e
    )
    SELECT h.RecNo
      FROM Tbl_Clr_HeadDocument h
     WHERE h.Company = v_company AND h.IndexDocument = 1169
       AND h.RNCellar IN (SELECT u.RecNo FROM Clr.Fun_UserCellars('ViewDocument') u)
       AND NOT EXISTS (
           SELECT 1 FROM items i
            WHERE (CASE i.Field
                WHEN 'DocumentNo' THEN (i.Low IS NULL OR h.DocumentNo >= i.Low::bigint) AND (i.High IS NULL OR h.DocumentNo <= i.High::bigint)
                WHEN 'DocumentDate' THEN (i.Low IS NULL OR h.DocumentDate >= i.Low)
                                         AND (i.High IS NULL OR h.DocumentDate <= i.High)
                WHEN 'DateDetection' THEN (i.Low IS NULL OR h.DateDetection >= i.Low)
                                          AND (i.High IS NULL OR h.DateDetection <= i.High)
                WHEN 'IndexState' THEN h.IndexState = ANY (i.Checked)
                WHEN 'Selected' THEN coalesce(h.Selected, 0) = ANY (i.Checked)
                WHEN 'Cellar' THEN h.RNCellar = ANY (i.Chosen)
                WHEN 'CellarKind' THEN EXISTS (
                    SELECT 1 FROM Tbl_Clr_CellarKind k
                     WHERE k.Company = h.Company AND k.RefCellar = h.RNCellar AND k.RefKind = ANY (i.Chosen))
                WHEN 'Formal' THEN h.RNFormal = ANY (i.Chosen)
                WHEN 'CostCenter' THEN h.RNCostCenter = ANY (i.Chosen)
                WHEN 'Project' THEN h.RNProject = ANY (i.Chosen)
                WHEN 'FullDes' THEN i.Txt IS NULL OR strpos(lower(h.FullDes), lower(i.Txt)) > 0
                WHEN 'NoDetection' THEN i.Txt IS NULL OR strpos(lower(h.NoDetection), lower(i.Txt)) > 0
                WHEN 'Object' THEN EXISTS (
                    SELECT 1 FROM Tbl_Clr_DetailDocument d
                     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.RNObject = ANY (i.Chosen))
                WHEN 'BarCode' THEN EXISTS (
                    SELECT 1 FROM Tbl_Clr_DetailDocument d
                     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo AND d.RNBarCode = ANY (i.Chosen))
                WHEN 'Des' THEN i.Txt IS NULL OR EXISTS (
                    SELECT 1 FROM Tbl_Clr_DetailDocument d
                     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
                       AND strpos(lower(d.Des), lower(i.Txt)) > 0)
                WHEN 'AdvertNo' THEN EXISTS (
                    SELECT 1 FROM Tbl_Clr_DetailDocument d
                     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
                       AND (i.Low IS NULL OR d.AdvertNo >= i.Low::bigint) AND (i.High IS NULL OR d.AdvertNo <= i.High::bigint))
                WHEN 'WeighNo' THEN EXISTS (
                    SELECT 1 FROM Tbl_Clr_DetailDocument d
                      JOIN Clr.Tbl_HeadWeight w ON w.Company = d.Company AND w.RecNo = d.RefWeight
                     WHERE d.Company = h.Company AND d.RefRecNo = h.RecNo
                       AND (i.Low IS NULL OR w.DocumentNo >= i.Low::bigint) AND (i.High IS NULL OR w.DocumentNo <= i.High::bigint))
                ELSE EXISTS (
                    SELECT 1 FROM Tbl_Clr_InfoCarry c
                     WHERE c.Company = h.Company AND c.IndexType = 1 AND c.RefRecNo = h.RecNo
                       AND CASE i.Field
                           WHEN 'Carrier' THEN c.RNCompany = ANY (i.Chosen)
                           WHEN 'Driver' THEN c.RNEmployee = ANY (i.Chosen)
                           WHEN 'ManifestNo' THEN i.Txt IS NULL OR strpos(lower(c.ManifestNo), lower(i.Txt)) > 0
                           WHEN 'NameCompany' THEN i.Txt IS NULL OR strpos(lower(c.NameCompany), lower(i.Txt)) > 0
                           WHEN 'NameEmployee' THEN i.Txt IS NULL OR strpos(lower(c.NameEmployee), lower(i.Txt)) > 0
                           ELSE false END)
            END) IS NOT TRUE);
END $$;
REVOKE ALL ON FUNCTION dbo.Fun_Buy_InvoiceSearch(jsonb) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION dbo.Fun_Buy_InvoiceSearch(jsonb) TO tarvanel_user;
COMMENT ON FUNCTION dbo.Fun_Buy_InvoiceSearch IS
    'The session company''s purchase invoices meeting every item of a structured search (field names and typed values, never SQL), read as the session user. Called by the invoice window''s list.';

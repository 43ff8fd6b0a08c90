-- The character part of a sale document's number, as its numbering row's seven parts give it: each part's
-- text followed by its separator. Parts: 1 the fiscal year in two digits, 2 in four, 3 the first Len
-- characters of the sale centre's title, 4 the sale centre's code, 5 "$" for a foreign-currency form and
-- "R" otherwise, 6 the first Len characters of the sale method's title, 7 the process code; separators
-- 1 "-", 2 "/", 3 "_", 4 ".". Empty without a numbering row.
CREATE OR REPLACE FUNCTION Sal.Fun_CharDocumentNo(p_company integer, p_form integer, p_process integer,
                                                  p_sale_center integer, p_sale_method integer, p_fiscal_year text)
RETURNS text LANGUAGE plpgsql STABLE SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    r Sal.Tbl_DocumentNo;
    v_row jsonb;
    v_title integer;
    v_len integer;
    v_center_name text;
    v_center_code text;
    v_method_name text;
    v_process_code text;
    v_external integer;
    v_text text := '';
BEGIN
    r := Sal.Fun_NumberingRow(p_company, p_form, p_fiscal_year);
    IF r.RecNo IS NULL THEN
        RETURN '';
    END IF;
    SELECT c.SaleCenterCode, cc.NameCostCenter INTO v_center_code, v_center_name
      FROM Sal.Tbl_DefineSaleCenter c
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = c.Company AND cc.RecNo = c.RefFormal
     WHERE c.Company = p_company AND c.RecNo = p_sale_center;
    SELECT m.MethodName INTO v_method_name FROM Sal.Tbl_DefineSaleMethod m
     WHERE m.Company = p_company AND m.RecNo = p_sale_method;
    SELECT p.ProcessCode INTO v_process_code FROM Sal.Tbl_DefineProcess p
     WHERE p.Company = p_company AND p.RecNo = p_process;
    SELECT f.ExternalSale INTO v_external FROM Sal.Tbl_DefineForm f WHERE f.Company = p_company AND f.RecNo = p_form;
    v_row := to_jsonb(r);
    FOR i IN 1..7 LOOP
        v_title := (v_row ->> ('title' || i))::integer;
        v_len := (v_row ->> ('len' || i))::integer;
        v_text := v_text || coalesce(CASE v_title
                                         WHEN 1 THEN substr(p_fiscal_year, 3, 2)
                                         WHEN 2 THEN substr(p_fiscal_year, 1, 4)
                                         WHEN 3 THEN left(v_center_name, v_len)
                                         WHEN 4 THEN v_center_code
                                         WHEN 5 THEN CASE WHEN v_external = 1 THEN '$' ELSE 'R' END
                                         WHEN 6 THEN left(v_method_name, v_len)
                                         WHEN 7 THEN v_process_code
                                     END, '')
                  || CASE (v_row ->> ('separator' || i))::integer
                         WHEN 1 THEN '-' WHEN 2 THEN '/' WHEN 3 THEN '_' WHEN 4 THEN '.' ELSE '' END;
    END LOOP;
    RETURN v_text;
END $$;
REVOKE ALL ON FUNCTION Sal.Fun_CharDocumentNo(integer, integer, integer, integer, integer, text) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.Fun_CharDocumentNo(integer, integer, integer, integer, integer, text) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_CharDocumentNo IS
    'The character part of a sale document number. Called by the sale document save and window, and Sal.SP_SortDocument.';

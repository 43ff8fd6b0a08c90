-- Groups the session's built sales voucher lines (Sal.SP_BuildPosting) into the lines under review
-- (Sal.Tbl_TempAccounting), again on every refresh. Lines always stay apart by kind, account, detail
-- account, cost centre, project and currency; beyond that:
--   p_indexobject, the goods and service lines: 1 per document, 2 all together, 3 per sale goods group,
--     4 per item, 5 per document and item;
--   p_customer 1 one customer line over all documents (per account and detail), 0 one per document;
--   p_add and p_sub, the addition and deduction factors: 1 per account over all documents, 0 per document
--     and factor.
-- A line drawn from one source row, or from one document when its template names no row field, takes its
-- description from the form's template (Sal.Tbl_DesAccounting) rendered as the shared renderer renders it
-- (Main.Fun_DesRender, the fields of Sal.Fun_PostingFields); the others,
-- an empty template and p_defaultdes 1 take the fixed text of their kind. A line without an account or one
-- that the ledger's line check refuses is marked (Error "*", DesError). Result: the totals of the lines.
DROP FUNCTION IF EXISTS Sal.SP_GroupPosting(integer, integer, integer, integer, integer, integer);
CREATE FUNCTION Sal.SP_GroupPosting(p_company integer, p_indexobject integer DEFAULT 1, p_customer integer DEFAULT 1,
                                    p_add integer DEFAULT 1, p_sub integer DEFAULT 1, p_defaultdes integer DEFAULT 0)
RETURNS TABLE (SumDebtor numeric, SumCreditor numeric)
LANGUAGE plpgsql SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
#variable_conflict use_column
DECLARE
    v_session varchar := Main.Fun_SessionKey();
    v_actor record;
    v_sale boolean;
    v_species integer;
    v_cases text;
    v_keys bigint[];
    v_documents integer[];
    v_rows integer[];
    -- the fields' columns of Sal.Fun_PostingFieldValues, the names the templates may use
    v_fields constant text[] := ARRAY['finalno', 'documentdate', 'advertno', 'advertname', 'customercode',
                                      'customername', 'codeobject', 'nameobject', 'namescruple', 'qty', 'rate',
                                      'des', 'codeproject', 'nameproject'];
    v_rowfields constant jsonpath :=
        '$[*].field ? (@ like_regex "^(CodeObject|NameObject|NameScruple|Qty|Rate|Des|CodeProject|NameProject)$")';
BEGIN
    SELECT * INTO v_actor FROM Clr.Fun_PostingActor(p_company);
    IF NOT Main.Fun_IsInstallationRole() AND NOT Main.Fun_HasRight(3138) THEN
        RAISE EXCEPTION 'شما مجوز دسترسی به این قسمت را ندارید' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT bool_and(l.IsSale) INTO v_sale FROM Sal.Tbl_TempListRecNo l
     WHERE l.Company = v_actor.Company AND l.UserID = v_actor.UserID AND l.SessionKey = v_session;
    v_species := CASE WHEN v_sale THEN 105 ELSE 114 END;
    DELETE FROM Sal.Tbl_TempAccounting t
     WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;

    -- The grouped lines, each with its template and whether the template is rendered for it.
    DROP TABLE IF EXISTS pg_temp.Tmp_Sal_PostingGroups;
    CREATE TEMP TABLE Tmp_Sal_PostingGroups ON COMMIT DROP AS
    WITH b AS (
        SELECT b.*,
               CASE WHEN b.IndexKind = 1 AND p_customer = 1 OR b.IndexKind = 2 AND p_indexobject IN (2, 3, 4)
                         OR b.IndexKind = 3 AND p_add = 1 OR b.IndexKind = 4 AND p_sub = 1 THEN 0
                    ELSE b.RefRecNo END AS GDoc,
               CASE WHEN b.IndexKind = 2 AND p_indexobject = 3 THEN b.RefGroup END AS GGroup,
               CASE WHEN b.IndexKind = 2 AND p_indexobject IN (4, 5) THEN b.KindOfService END AS GKind,
               CASE WHEN b.IndexKind = 2 AND p_indexobject IN (4, 5) THEN b.RefObject END AS GObject,
               CASE WHEN b.IndexKind = 3 AND p_add = 0 OR b.IndexKind = 4 AND p_sub = 0 THEN b.RefBelong END
                   AS GBelong
          FROM Sal.Tbl_TempAccountingBuilt b
         WHERE b.Company = v_actor.Company AND b.UserID = v_actor.UserID AND b.SessionKey = v_session),
    g AS (
        SELECT b.IndexKind, b.GDoc, b.GGroup, b.GKind, b.GObject, b.GBelong, b.RNMoein, b.RNPersona, b.RNCompany,
               b.RNSaleGroupObject, b.RNSaleGroupCustomer, b.RNCostcenter, b.RNProject, b.RNValuta, b.CurEqualRate,
               sum(b.Debtor) AS Debtor, sum(b.Creditor) AS Creditor, sum(b.VDebtor) AS VDebtor,
               sum(b.VCreditor) AS VCreditor, min(b.AutoNumber) AS First, sum(b.Sources) AS Lines,
               min(b.RefRecNo) = max(b.RefRecNo) AS OneDocument, min(b.RefRecNo) AS Document,
               min(b.DRecNo) AS FirstRow, min(b.FinalNo) AS FinalNo,
               -- a built line's error follows from its kind and its missing account, both kept apart here
               min(b.DesError) AS DesError,
               min(b.DateDetection) AS DateDetection, min(b.NoDetection) AS NoDetection
          FROM b
         GROUP BY b.IndexKind, b.GDoc, b.GGroup, b.GKind, b.GObject, b.GBelong, b.RNMoein, b.RNPersona, b.RNCompany,
                  b.RNSaleGroupObject, b.RNSaleGroupCustomer, b.RNCostcenter, b.RNProject, b.RNValuta,
                  b.CurEqualRate
        HAVING sum(b.Debtor) + sum(b.Creditor) + sum(b.VDebtor) + sum(b.VCreditor) <> 0),
    t AS (
        SELECT g.*,
               CASE WHEN g.IndexKind IN (3, 4) THEN t.ENBelong WHEN g.Debtor > 0 OR g.VDebtor > 0 THEN t.ENDebtor
                    ELSE t.ENCreditor END AS Tokens
          FROM g
          JOIN Sal.Tbl_HeadDocument h ON h.Company = v_actor.Company AND h.RecNo = g.Document
          LEFT JOIN Sal.Tbl_DesAccounting t ON t.Company = h.Company AND t.RefForm = h.RefForm)
    SELECT row_number() OVER (ORDER BY t.IndexKind, t.GDoc, t.First) AS N, t.*,
           p_defaultdes = 0 AND coalesce(jsonb_array_length(t.Tokens), 0) > 0
               AND (t.Lines = 1 OR t.OneDocument AND NOT jsonb_path_exists(t.Tokens, v_rowfields)) AS Render,
           CASE t.IndexKind
               WHEN 1 THEN CASE WHEN v_sale THEN 'بابت فروش' ELSE 'بابت برگشت از فروش' END
               WHEN 2 THEN CASE WHEN v_sale THEN 'فروش کالا و خدمات' ELSE 'برگشت از فروش کالا و خدمات' END
               WHEN 3 THEN 'عوامل افزاینده فروش'
               ELSE 'عوامل کاهنده فروش' END
           || CASE WHEN t.OneDocument THEN ' طی فاکتور شماره ' || coalesce(t.FinalNo, '') ELSE '' END AS Fixed
      FROM t;
    -- The descriptions of the lines rendered, read in one pass: each template the lines use made once into
    -- one expression over the fields' columns (Sal.Fun_PostingFieldValues), which gives the text
    -- Main.Fun_DesRender gives for the same fields (a field's name matched in any letter case, a missing or
    -- null value as nothing, one space between items) at the cost of the expression alone.
    SELECT string_agg(format('WHEN %L::jsonb THEN %s', x.Tokens, x.Render), ' ')
      INTO v_cases
      FROM (SELECT t.Tokens, (SELECT string_agg(format('coalesce(%L, %s, %L)', e.Token ->> 'text',
                                                       CASE WHEN lower(e.Token ->> 'field') = ANY (v_fields)
                                                            THEN format('v.%I', lower(e.Token ->> 'field'))
                                                            ELSE 'NULL' END, ''),
                                                ' || '' '' || ' ORDER BY e.Ord)
                                FROM jsonb_array_elements(t.Tokens) WITH ORDINALITY AS e(Token, Ord)) AS Render
              FROM (SELECT DISTINCT g.Tokens FROM pg_temp.Tmp_Sal_PostingGroups g WHERE g.Render) t) x;
    DROP TABLE IF EXISTS pg_temp.Tmp_Sal_PostingDes;
    CREATE TEMP TABLE Tmp_Sal_PostingDes (Key bigint, Des text) ON COMMIT DROP;
    -- the rendered lines' keys, documents and rows, read in one pass (in the same order, any order)
    SELECT array_agg(g.N), array_agg(g.Document), array_agg(CASE WHEN g.IndexKind = 1 THEN NULL ELSE g.FirstRow END)
      INTO v_keys, v_documents, v_rows
      FROM pg_temp.Tmp_Sal_PostingGroups g WHERE g.Render;
    IF v_cases IS NOT NULL THEN
        EXECUTE format(
            'INSERT INTO pg_temp.Tmp_Sal_PostingDes (Key, Des)
             SELECT g.N, CASE g.Tokens %s END
               FROM pg_temp.Tmp_Sal_PostingGroups g
               JOIN Sal.Fun_PostingFieldValues($1, $2, $3, $4) v ON v.Key = g.N', v_cases)
          USING v_actor.Company, v_keys, v_documents, v_rows;
    END IF;

    INSERT INTO Sal.Tbl_TempAccounting
        (AutoNumber, Company, UserID, SessionKey, RefRecNo, IndexKind, RefGroup, RefObject, Error, DesError, CodeMoein,
         CodeFormal, CodeCostCenter, CodeProject, Des, Debtor, Creditor, NameValuta, RNValuta, CurEqualRate,
         VDebtor, VCreditor, DateDetection, NoDetection, RNMoein, RNCostcenter, RNProject, RNPersona, RNCompany,
         RNSaleGroupObject, RNSaleGroupCustomer)
    WITH l AS (
        SELECT g.*, left(CASE WHEN g.Render THEN d.Des ELSE g.Fixed END, 500) AS Des,
               m.CodeMoein, coalesce(m.Formal, '') AS MoeinFormal, m.RecNo IS NOT NULL AS HasMoein
          FROM pg_temp.Tmp_Sal_PostingGroups g
          LEFT JOIN pg_temp.Tmp_Sal_PostingDes d ON d.Key = g.N
          LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = v_actor.Company AND m.RecNo = g.RNMoein)
    SELECT l.N::integer, v_actor.Company, v_actor.UserID, v_session, CASE WHEN l.OneDocument THEN l.Document END,
           l.IndexKind, l.GGroup, l.GObject, CASE WHEN l.DesError IS NOT NULL OR c.Message IS NOT NULL THEN '*' END,
           left(concat_ws(' - ', l.DesError, btrim(c.Message)), 1000), l.CodeMoein,
           coalesce(fp.CodePersona, fc.CodeCompany, fo.CodeFormal, fg.CodeFormal),
           cc.CodeCostCenter, p.CodeProject, l.Des, l.Debtor, l.Creditor, v.NameValuta, l.RNValuta,
           l.CurEqualRate, l.VDebtor, l.VCreditor, l.DateDetection, l.NoDetection, l.RNMoein, l.RNCostcenter,
           l.RNProject, l.RNPersona, l.RNCompany, l.RNSaleGroupObject, l.RNSaleGroupCustomer
      FROM l
     CROSS JOIN LATERAL (SELECT dbo.Fun_Acc_CheckVoucherLine(
               l.MoeinFormal, l.HasMoein, v_species, l.Des,
               NULL, l.RNPersona, l.RNCompany, NULL, NULL, NULL, NULL, NULL, l.RNSaleGroupObject,
               l.RNSaleGroupCustomer,
               l.RNCostcenter, l.RNProject, l.RNValuta, l.Debtor, l.Creditor, l.VDebtor, l.VCreditor,
               l.CurEqualRate) AS Message) c
      LEFT JOIN Tbl_Acc_DefinePersona fp ON fp.Company = v_actor.Company AND fp.RecNo = l.RNPersona
      LEFT JOIN Tbl_Acc_DefineCompany fc ON fc.Company = v_actor.Company AND fc.RecNo = l.RNCompany
      LEFT JOIN Sal.Tbl_GroupObject fo ON fo.Company = v_actor.Company AND fo.RecNo = l.RNSaleGroupObject
      LEFT JOIN Sal.Tbl_GroupCustomer fg ON fg.Company = v_actor.Company AND fg.RecNo = l.RNSaleGroupCustomer
      LEFT JOIN Tbl_Acc_DefineCostCenter cc ON cc.Company = v_actor.Company AND cc.RecNo = l.RNCostcenter
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = v_actor.Company AND p.RecNo = l.RNProject
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = v_actor.Company AND v.RecNo = l.RNValuta;

    RETURN QUERY SELECT coalesce(sum(t.Debtor), 0), coalesce(sum(t.Creditor), 0) FROM Sal.Tbl_TempAccounting t
                  WHERE t.Company = v_actor.Company AND t.UserID = v_actor.UserID AND t.SessionKey = v_session;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_GroupPosting(integer, integer, integer, integer, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_GroupPosting(integer, integer, integer, integer, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_GroupPosting IS
    'Groups the session user''s built sales voucher lines with the grouping options; the contract is in the file''s head. Called by Sal.SP_BuildPosting and the issue window''s refresh.';

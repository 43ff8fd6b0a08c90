-- One trading party's account report row split (Sal.Fun_AccountRows, the lines its summary row sums): p_mode 1
-- per ledger, cost centre and project, p_mode 2 per currency (the lines' currency amounts), each with its
-- opening balance on its side, the period's debits and credits and the balance; the splits add up to the
-- party's summary row. Company and user from the session, an account report menu right asked, amounts empty
-- without right 3341.
DROP FUNCTION IF EXISTS Sal.SP_CustomersAccountDetail(integer, varchar, varchar, integer, integer);
CREATE FUNCTION Sal.SP_CustomersAccountDetail(p_party integer, p_start varchar, p_end varchar, p_mode integer,
                                              p_company integer DEFAULT NULL)
RETURNS TABLE (Seq bigint, RNMoein integer, CodeMoein varchar, NameMoein varchar, NameValuta varchar,
               Debtor_First numeric, Creditor_First numeric, Debtor numeric, Creditor numeric,
               SumRemain numeric, Amount numeric, GroupCostCenter varchar, CodeCostCenter varchar,
               NameCostCenter varchar, GroupProject varchar, CodeProject varchar, NameProject varchar)
LANGUAGE plpgsql STABLE SECURITY DEFINER SET search_path = dbo, Main, pg_temp AS $$
DECLARE
    v_ctx record;
BEGIN
    IF p_mode IS NULL OR p_mode NOT IN (1, 2) THEN
        RAISE EXCEPTION 'نوع گزارش نامعتبر است' USING ERRCODE = 'invalid_parameter_value';
    END IF;
    v_ctx := Sal.Fun_SaleReviewContext(p_start, p_end, ARRAY[3200, 3211], false, '{}'::integer[], p_company);
    RETURN QUERY
    WITH r AS (
        SELECT s.* FROM Sal.Fun_AccountRows(v_ctx.Company,
                                            CASE WHEN NOT Main.Fun_IsInstallationRole()
                                                 THEN Main.Fun_SessionUserID(v_ctx.Company) END,
                                            p_start, p_end, p_party) s),
    g AS (
        SELECT CASE WHEN p_mode = 1 THEN r.RNMoein END AS Moein,
               CASE WHEN p_mode = 1 THEN r.RNCostcenter END AS CostCenter,
               CASE WHEN p_mode = 1 THEN r.RNProject END AS Project,
               CASE WHEN p_mode = 2 THEN r.RNValuta END AS Valuta,
               sum(CASE WHEN p_mode = 1 THEN r.Debtor ELSE r.vDebtor END) FILTER (WHERE NOT r.Opening) AS Debtor,
               sum(CASE WHEN p_mode = 1 THEN r.Creditor ELSE r.vCreditor END) FILTER (WHERE NOT r.Opening)
                   AS Creditor,
               coalesce(sum(CASE WHEN p_mode = 1 THEN r.Debtor - r.Creditor ELSE r.vDebtor - r.vCreditor END)
                            FILTER (WHERE r.Opening), 0) AS Opening
          FROM r
         GROUP BY 1, 2, 3, 4)
    SELECT row_number() OVER (ORDER BY m.CodeMoein COLLATE "C", c.CodeCostCenter COLLATE "C",
                                       p.CodeProject COLLATE "C", v.NameValuta, g.Moein, g.CostCenter,
                                       g.Project, g.Valuta),
           g.Moein, m.CodeMoein::varchar, m.NameMoein::varchar, v.NameValuta::varchar,
           CASE WHEN v_ctx.Amounts THEN greatest(g.Opening, 0) END,
           CASE WHEN v_ctx.Amounts THEN greatest(-g.Opening, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(g.Debtor, 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(g.Creditor, 0) END,
           CASE WHEN v_ctx.Amounts
                THEN round(round(coalesce(g.Debtor, 0) + greatest(g.Opening, 0), 0)
                           - round(coalesce(g.Creditor, 0) + greatest(-g.Opening, 0), 0), 0) END,
           CASE WHEN v_ctx.Amounts THEN coalesce(Sal.Fun_StatementCredit(v_ctx.Company, p_party), 0) END,
           cg.Router::varchar, c.CodeCostCenter::varchar, c.NameCostCenter::varchar, pg.Router::varchar,
           p.CodeProject::varchar, p.NameProject::varchar
      FROM g
      LEFT JOIN Tbl_Acc_DefineMoein m ON m.Company = v_ctx.Company AND m.RecNo = g.Moein
      LEFT JOIN Tbl_Acc_DefineCostCenter c ON c.Company = v_ctx.Company AND c.RecNo = g.CostCenter
      LEFT JOIN Tbl_Acc_DefineGroupFormal cg ON cg.Company = c.Company AND cg.RecNo = c.RNGroupFormal
      LEFT JOIN Tbl_Acc_DefineProject p ON p.Company = v_ctx.Company AND p.RecNo = g.Project
      LEFT JOIN Tbl_Acc_DefineGroupFormal pg ON pg.Company = p.Company AND pg.RecNo = p.RNGroupFormal
      LEFT JOIN Tbl_Acc_DefineValuta v ON v.Company = v_ctx.Company AND v.RecNo = g.Valuta
     ORDER BY 1;
END $$;
REVOKE ALL ON FUNCTION Sal.SP_CustomersAccountDetail(integer, varchar, varchar, integer, integer) FROM PUBLIC;
GRANT EXECUTE ON FUNCTION Sal.SP_CustomersAccountDetail(integer, varchar, varchar, integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Sal.SP_CustomersAccountDetail IS
    'One trading party''s account split by ledger or currency. Called by the trading-party account report window.';

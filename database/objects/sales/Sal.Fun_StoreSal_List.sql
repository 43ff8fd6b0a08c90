-- The older shop's sales list: the company's sales of the fiscal year in state p_stat1 or p_stat2 (3 and 3
-- paid, 1 and 2 open and temporarily paid) dated p_from to p_to (both included), in date and number order,
-- with their sums, the names of their users and sale type, their parameter answers and the number of the
-- sale document made from them. Reads as the caller.
CREATE OR REPLACE FUNCTION Sal.Fun_StoreSal_List(p_company integer, p_stat1 integer, p_stat2 integer,
                                                p_from varchar, p_to varchar, p_fiscal_year varchar)
RETURNS TABLE (MyRows bigint, RecNo integer, no integer, MyDate varchar, MySum numeric, MySumCustomerFee numeric,
               MySumOrganFee numeric, UserId integer, UserName varchar, CumtomBy varchar, RNSalType integer,
               NameSalType varchar, MyParam varchar, SalTime varchar, Stat integer, PaiedUser integer,
               PaiedUserName varchar, PaiedDate varchar, PaiedTime varchar, CustomCode varchar, RejectUser integer,
               RejectUserName varchar, RejectDate varchar, RejectTime varchar, isReject integer, CellarCode varchar,
               FinalNo varchar)
LANGUAGE sql STABLE SET search_path = dbo, Main, pg_temp AS $$
    SELECT row_number() OVER (ORDER BY s.MyDate COLLATE "C", s.no), s.RecNo, s.no, s.MyDate,
           coalesce(l.Amount, 0), coalesce(l.Customer, 0), coalesce(l.Organ, 0), s.UserId, u.UserName, s.CumtomBy,
           s.RNSalType, t.NameSalType, dbo.Fun_sal_parameters(s.Company, s.RecNo), s.SalTime, coalesce(s.Stat, 0),
           s.PaiedUser, pu.UserName, s.PaiedDate, s.PaiedTime, s.CustomCode, s.RejectUser, ru.UserName, s.RejectDate,
           s.RejectTime, s.isReject, s.CellarCode, d.FinalNo::varchar
      FROM Sal.Tbl_StoreSal s
      LEFT JOIN LATERAL (SELECT sum(r.Qty * r.Rate) AS Amount, sum(r.CustomerFee) AS Customer,
                                sum(r.OrganFee) AS Organ
                           FROM Sal.Tbl_StoreSal_List r WHERE r.Company = s.Company AND r.RefRecNo = s.RecNo) l ON true
      LEFT JOIN Sal.Tbl_salType t ON t.Company = s.Company AND t.RecNo = s.RNSalType
      LEFT JOIN Tbl_Main_DefineUser u ON u.Company = s.Company AND u.UserID = s.UserId
      LEFT JOIN Tbl_Main_DefineUser pu ON pu.Company = s.Company AND pu.UserID = s.PaiedUser
      LEFT JOIN Tbl_Main_DefineUser ru ON ru.Company = s.Company AND ru.UserID = s.RejectUser
      LEFT JOIN Sal.Tbl_HeadDocument d ON d.Company = s.Company AND d.RecNo = s.AdvertNo
     WHERE s.Company = p_company AND s.Stat IN (p_stat1, p_stat2) AND s.FiscalYear = p_fiscal_year
       AND s.MyDate COLLATE "C" BETWEEN (p_from COLLATE "C") AND (p_to COLLATE "C")
     ORDER BY s.MyDate COLLATE "C", s.no
$$;
GRANT EXECUTE ON FUNCTION Sal.Fun_StoreSal_List(integer, integer, integer, varchar, varchar, varchar) TO tarvanel_user;

COMMENT ON FUNCTION Sal.Fun_StoreSal_List IS
    'The older shop sales list of a state pair, dates and fiscal year. Called by the older shop sale window''s list.';

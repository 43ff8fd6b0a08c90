-- The detail kinds a Moein takes, as the captions of its tokens in kind order. A token is searched with
-- both braces, so {1} is never found inside {10}.
CREATE OR REPLACE FUNCTION Acc.Fun_FormalsMoein(p_company integer, p_recno integer)
RETURNS text LANGUAGE sql STABLE SET search_path = dbo, pg_temp AS $$
    SELECT coalesce(string_agg(k.Caption, '، ' ORDER BY k.Kind), '')
      FROM Tbl_Acc_DefineMoein m
      JOIN (VALUES (1, 'ساير'), (2, 'اشخاص'), (3, 'شرکتها'), (4, 'مراکز هزينه'), (5, 'فعالیت'),
                   (6, 'اعتبارات اسنادي'), (7, 'حسابهاي بانکي'), (8, 'ارز'), (9, 'انبار'),
                   (10, 'اموال و دارايي ثابت'), (11, 'صندوق'), (12, 'کالا فروش'), (13, 'مشتري'))
           AS k(Kind, Caption) ON strpos(m.Formal, '{' || k.Kind || '}') > 0
     WHERE m.Company = p_company AND m.RecNo = p_recno
$$;
GRANT EXECUTE ON FUNCTION Acc.Fun_FormalsMoein(integer, integer) TO tarvanel_user;

COMMENT ON FUNCTION Acc.Fun_FormalsMoein IS
    'The detail kinds of a Moein as readable text. Read by the Moein list (column Formals).';

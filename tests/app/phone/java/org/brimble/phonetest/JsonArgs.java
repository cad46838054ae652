package org.brimble.phonetest;

import java.util.ArrayList;
import java.util.List;

/**
 * The arguments of a journal line ("args":[...]), each as the sample host prints it:
 * strings unquoted, numbers and true/false as written, null as "null".
 */
final class JsonArgs {
    private JsonArgs() {}

    static List<String> parse(String inside) {
        List<String> out = new ArrayList<>();
        int i = 0;
        while (i < inside.length()) {
            char c = inside.charAt(i);
            if (c == ',' || c == ' ') {
                i++;
            } else if (c == '"') {
                StringBuilder text = new StringBuilder();
                for (i++; inside.charAt(i) != '"'; i++) {
                    char d = inside.charAt(i);
                    if (d != '\\') {
                        text.append(d);
                        continue;
                    }
                    char e = inside.charAt(++i);
                    switch (e) {
                        case 'n': text.append('\n'); break;
                        case 't': text.append('\t'); break;
                        case 'r': text.append('\r'); break;
                        case 'b': text.append('\b'); break;
                        case 'f': text.append('\f'); break;
                        case 'u': text.append((char) Integer.parseInt(inside.substring(i + 1, i + 5), 16)); i += 4; break;
                        default: text.append(e); break;
                    }
                }
                i++;
                out.add(text.toString());
            } else {
                int end = i;
                while (end < inside.length() && inside.charAt(end) != ',') end++;
                out.add(inside.substring(i, end).trim());
                i = end;
            }
        }
        return out;
    }
}
